#pragma once
// How a vehicle drives, as plain numbers set in its template: the engine's torque curve
// and the automatic gearbox, the governed top speed, air drag, brakes, tyre grip, the
// steering lock and how fast the steering turns, and the suspension. The vehicle
// controller of the same object reads it every physics step; the free functions below
// are the model, kept apart from any physics so they can be checked on their own.
#include <vector>

#include "platform/Component.h"

namespace hw {

class Handling : public Component {
public:
    // --- engine and gearbox --------------------------------------------------------------
    std::vector<float> torqueRpm{800, 1200, 1600, 2000, 2400};    ///< engine speeds of the curve
    std::vector<float> torqueNm{1100, 1600, 1600, 1400, 1000};    ///< torque at each speed
    float idleRpm = 700;
    std::vector<float> gearRatios{3.4f, 2.0f, 1.4f, 1.0f, 0.78f};  ///< forward gears, first to top
    float reverseRatio = 3.6f;
    float finalDrive = 5.0f;
    float efficiency = 0.85f;      ///< share of the engine's torque that reaches the wheels
    float shiftUpRpm = 2100;
    float shiftDownRpm = 1000;
    float shiftSeconds = 0.3f;     ///< no drive while a shift is under way
    float topSpeed = 80;           ///< km/h: the governor cuts the drive here
    float reverseTopSpeed = 15;    ///< km/h
    float wheelRadius = 0.55f;     ///< metres, of the driven wheels

    // --- resistance, brakes, tyres ---------------------------------------------------------
    float dragArea = 6.0f;         ///< drag coefficient times frontal area, m^2
    float brakeForce = 18000;      ///< newtons per wheel at full brake
    float tyreFriction = 2.4f;     ///< tyre grip on a road (a surface scales it)

    // --- steering --------------------------------------------------------------------------
    float steerLockAtSpeed = 10;   ///< degrees of lock left at lockSpeed (the controller's
                                   ///< maxSteerAngle is the lock at a standstill)
    float lockSpeed = 70;          ///< km/h
    float steerInSeconds = 0.45f;  ///< centre to full lock, keys and buttons
    float steerOutSeconds = 0.3f;  ///< full lock back to centre on release

    // --- suspension (per unit of mass, as the raycast vehicle takes it) ---------------------
    float suspensionStiffness = 24;
    float suspensionDamping = 3.0f;
    float suspensionCompression = 2.6f;
    float rollInfluence = 0.35f;   ///< 0 no body roll from cornering, 1 all of it
};

constexpr float kKmh = 1.0f / 3.6f;  ///< km/h to m/s

/// Engine torque at `rpm` along the curve: linear between its points, the first point's
/// torque below it and none above the last (the rev limit). An empty curve gives 0.
float engineTorque(const Handling& h, float rpm);

/// Engine speed in a gear of overall ratio `ratio` at road speed `speed` (m/s), never
/// below idle.
float engineRpm(const Handling& h, float ratio, float speed);

/// The gear to drive in next (0-based into gearRatios) from `gear` at `speed`: one up
/// above shiftUpRpm, one down below shiftDownRpm.
int nextGear(const Handling& h, int gear, float speed);

/// Force at the road (newtons, forward positive) for `throttle` (-1 reverse .. 1) in
/// forward gear `gear` (reverse when throttle < 0) at `speed` (m/s, forward positive),
/// with the governor fading the drive over the last 3 km/h below the top speed.
float driveForce(const Handling& h, int gear, float throttle, float speed);

/// Air drag at `speed` m/s, newtons (always resisting).
float dragForce(const Handling& h, float speed);

/// The steering lock in degrees at `speed` m/s: `standstillLock` at rest, falling
/// linearly to steerLockAtSpeed at lockSpeed and held beyond it.
float steerLock(const Handling& h, float standstillLock, float speed);

/// The steering position after `dt` seconds on the way from `current` to `target` (both
/// -1 .. 1): towards lock at 1/steerInSeconds a second, back towards the centre at
/// 1/steerOutSeconds (a reversal first returns to the centre at that rate).
float rampSteer(const Handling& h, float current, float target, float dt);

}  // namespace hw
