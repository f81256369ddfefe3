/*
 * Registers DropPoint without fields or operations; PointTrigger supplies its behaviour.
 */
#include "parking/DropPoint.h"

#include "platform/Registry.h"

namespace hw::parking {

HW_REGISTER(DropPoint, "DropPoint") {}

}  // namespace hw::parking
