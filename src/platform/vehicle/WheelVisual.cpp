#include "platform/vehicle/WheelVisual.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/vehicle/WheelCollider.h"

namespace hw {

void WheelVisual::lateUpdate() {
    const SceneObject* parent = object().parent();
    const WheelCollider* wheel = parent ? parent->get<WheelCollider>() : nullptr;
    if (!wheel) return;
    // The physics world's spin angle grows rolling forward, which about +x in this
    // frame would turn the tyre's top backwards: hence its negative.
    object().setLocalRotation(Quat::axisAngle({0, 1, 0}, wheel->steerAngle) * Quat::axisAngle({1, 0, 0}, -wheel->spin));
}

HW_REGISTER(WheelVisual, "WheelVisual") {}

}  // namespace hw
