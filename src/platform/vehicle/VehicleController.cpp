#include "platform/vehicle/VehicleController.h"

#include <algorithm>

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/vehicle/WheelCollider.h"

namespace hw {

void VehicleController::fixedUpdate() {
    if (externalDriver) {
        input_ = externalDriver(*this);
    } else {
        const Runtime& rt = runtime();
        const Input& in = rt.input();
        VehicleInput v = mobile;
        // Keys through the player's bindings (Bindings.h).
        if (rt.actionHeld(Action::Accelerate)) v.throttle += 1;
        if (rt.actionHeld(Action::Reverse)) v.throttle -= 1;
        if (rt.actionHeld(Action::SteerLeft)) v.steer -= 1;
        if (rt.actionHeld(Action::SteerRight)) v.steer += 1;
        if (rt.actionHeld(Action::Handbrake)) v.brake = 1;
        v.throttle += in.axis(Axis::Throttle) - in.axis(Axis::Reverse);
        v.steer += in.axis(Axis::Steer);
        v.brake += in.axis(Axis::Brake);
        v.steer *= static_cast<float>(rt.playerSettings().steeringSensitivity) / 100.0f;
        input_ = v;
    }
    input_.throttle = std::clamp(input_.throttle, -1.0f, 1.0f);
    input_.brake = std::clamp(input_.brake, 0.0f, 1.0f);
    input_.steer = std::clamp(input_.steer, -1.0f, 1.0f);
}

HW_REGISTER(VehicleController, "VehicleController") {
    c.field("maxEngineForce", &VehicleController::maxEngineForce)
        .field("maxBrakeForce", &VehicleController::maxBrakeForce)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("wheels", &VehicleController::wheels);
}

}  // namespace hw
