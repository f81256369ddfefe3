/*
 * Works out one turn per frame from speed and frame time and applies it to each wheel that is set,
 * so they roll in step.
 */
#include "world/TrafficVehicalWheelsRotate.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace hw {

void TrafficVehicalWheelsRotate::update() {
    // At the default speed a frame of 0.02 s gives 80 degrees.
    const Quat& turn = spin_.of({speed * runtime().deltaTime(), 0, 0});
    for (SceneObject* wheel : {frontLeft, frontRight, backLeft, backRight})
        if (wheel) wheel->turnLocal(turn);
}

HW_REGISTER(TrafficVehicalWheelsRotate, "TrafficVehicalWheelsRotate") {
    c.field("frontLeft", &TrafficVehicalWheelsRotate::frontLeft)
        .field("frontRight", &TrafficVehicalWheelsRotate::frontRight)
        .field("backLeft", &TrafficVehicalWheelsRotate::backLeft)
        .field("backRight", &TrafficVehicalWheelsRotate::backRight)
        .field("speed", &TrafficVehicalWheelsRotate::speed);
}

}  // namespace hw
