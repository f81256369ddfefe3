/*
 * Registers LoadPoint without fields or operations; PointTrigger supplies its behaviour.
 */
#include "parking/LoadPoint.h"

#include "platform/Registry.h"

namespace hw::parking {

HW_REGISTER(LoadPoint, "LoadPoint") {}

}  // namespace hw::parking
