#include "platform/vehicle/WheelVisual.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/vehicle/WheelCollider.h"

namespace hw {

void WheelVisual::lateUpdate() {
    const SceneObject* parent = object().parent();
    const WheelCollider* wheel = parent ? wheel_.on(*parent) : nullptr;
    if (!wheel) return;
    // The physics world's spin angle grows rolling forward, which about +x in this
    // frame would turn the tyre's top backwards: hence its negative.
    const float steer = wheel->steerAngle, spin = -wheel->spin;
    const bool steerKept = known_ && sameBits(steer, steer_);
    if (!steerKept) {
        steerTurn_ = Quat::axisAngle({0, 1, 0}, steer);
        steer_ = steer;
    }
    if (!steerKept || !sameBits(spin, spin_)) {
        turn_ = steerTurn_ * Quat::axisAngle({1, 0, 0}, spin);
        spin_ = spin;
    }
    known_ = true;
    object().setLocalRotation(turn_);
}

HW_REGISTER(WheelVisual, "WheelVisual") {}

}  // namespace hw
