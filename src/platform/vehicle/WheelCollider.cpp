/*
 * Registers the wheel's size, suspension and roles, leaving out the values that the controller and
 * physics world set each step.
 */
#include "platform/vehicle/WheelCollider.h"

#include "platform/Registry.h"

namespace hw {

HW_REGISTER(WheelCollider, "WheelCollider") {
    c.field("radius", &WheelCollider::radius)
        .field("suspensionDistance", &WheelCollider::suspensionDistance)
        .field("steers", &WheelCollider::steers)
        .field("drives", &WheelCollider::drives);
}

}  // namespace hw
