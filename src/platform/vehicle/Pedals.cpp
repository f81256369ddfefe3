/*
 * Turns two one-way pedals into signed throttle and brake by rolling direction: at -3 m/s,
 * accelerator 1 gives brake 1 and throttle 0.
 */
#include "platform/vehicle/Pedals.h"

namespace hw {

VehicleInput pedalInput(float accelerator, float brake, float speed) {
    VehicleInput in;
    if (accelerator > 0) {
        if (speed < -kPedalStopped) in.brake = accelerator; else in.throttle = accelerator;
    } else if (brake > 0) {
        if (speed > kPedalStopped) in.brake = brake; else in.throttle = -brake;
    }
    return in;
}

}  // namespace hw
