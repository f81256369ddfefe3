#include "world/TrafficVehicalWheelsRotate.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace hw {

void TrafficVehicalWheelsRotate::update() {
    const float degrees = speed * runtime().deltaTime();
    for (SceneObject* wheel : {frontLeft, frontRight, backLeft, backRight})
        if (wheel) wheel->rotateLocal({degrees, 0, 0});
}

HW_REGISTER(TrafficVehicalWheelsRotate, "TrafficVehicalWheelsRotate") {
    c.field("frontLeft", &TrafficVehicalWheelsRotate::frontLeft)
        .field("frontRight", &TrafficVehicalWheelsRotate::frontRight)
        .field("backLeft", &TrafficVehicalWheelsRotate::backLeft)
        .field("backRight", &TrafficVehicalWheelsRotate::backRight)
        .field("speed", &TrafficVehicalWheelsRotate::speed);
}

}  // namespace hw
