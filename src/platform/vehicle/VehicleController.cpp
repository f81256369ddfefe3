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
        const Input& in = runtime().input();
        VehicleInput v = mobile;
        if (in.keyHeld(Key::Up) || in.keyHeld(Key::W)) v.throttle += 1;
        if (in.keyHeld(Key::Down) || in.keyHeld(Key::S)) v.throttle -= 1;
        if (in.keyHeld(Key::Left) || in.keyHeld(Key::A)) v.steer -= 1;
        if (in.keyHeld(Key::Right) || in.keyHeld(Key::D)) v.steer += 1;
        if (in.keyHeld(Key::Space)) v.brake = 1;
        v.throttle += in.axis(Axis::Throttle) - in.axis(Axis::Reverse);
        v.steer += in.axis(Axis::Steer);
        v.brake += in.axis(Axis::Brake);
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
