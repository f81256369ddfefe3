/*
 * Registers VanPickPoint without fields or operations; PointTrigger supplies its behaviour.
 */
#include "parking/VanPickPoint.h"

#include "platform/Registry.h"

namespace hw::parking {

HW_REGISTER(VanPickPoint, "VanPickPoint") {}

}  // namespace hw::parking
