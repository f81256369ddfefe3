/*
 * Registers PickPointJeep without fields or operations; PointTrigger supplies its behaviour.
 */
#include "parking/PickPointJeep.h"

#include "platform/Registry.h"

namespace hw::parking {

HW_REGISTER(PickPointJeep, "PickPointJeep") {}

}  // namespace hw::parking
