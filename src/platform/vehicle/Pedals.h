#pragma once
// Two pedals as a player expects them in a vehicle with an automatic gearbox: the
// accelerator drives forward, the brake brakes while the vehicle rolls forward and backs
// it up once it has (nearly) stopped; while it rolls backwards the accelerator brakes
// first. Keys, controller triggers and the on-screen pedals all go through this.
#include "platform/vehicle/VehicleController.h"

namespace hw {

/// Below this speed (m/s) the vehicle counts as stopped and the brake pedal reverses.
constexpr float kPedalStopped = 0.5f;

/// Throttle and brake for pedal positions `accelerator` and `brake` (0 .. 1) at `speed`
/// (m/s along the vehicle, forward positive). Steering is left at 0.
VehicleInput pedalInput(float accelerator, float brake, float speed);

}  // namespace hw
