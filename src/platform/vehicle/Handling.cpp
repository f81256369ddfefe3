/*
 * Models engine, gearbox, governor, drag and steering as functions of a Handling and the values
 * passed in. driveForce turns road speed into engine speed, looks up the torque and converts it
 * back to a force at the wheel; nextGear judges the same engine speed against the shift
 * thresholds. Nothing is remembered between calls, so the caller keeps the current gear and
 * steering position and passes them back in.
 */
#include "platform/vehicle/Handling.h"

#include <algorithm>
#include <cmath>

#include "platform/Registry.h"

namespace hw {

namespace {
constexpr float kRadPerSecToRpm = 60.0f / (2.0f * 3.14159265358979f);
constexpr float kAirDensity = 1.2f;
constexpr float kGovernorBand = 3 * kKmh;
}  // namespace

float engineTorque(const Handling& h, float rpm) {
    // The points must be in ascending rpm order, since the first one at or above rpm ends the
    // search. If the lists differ in length, the surplus entries are ignored.
    const auto& x = h.torqueRpm;
    const auto& y = h.torqueNm;
    const std::size_t n = std::min(x.size(), y.size());
    if (n == 0) return 0;
    if (rpm <= x[0]) return y[0];
    for (std::size_t i = 1; i < n; ++i)
        if (rpm <= x[i]) {
            // With the default curve, 1000 rpm lies halfway between 800 and 1200, so the torque is
            // 1100 + 500 * 0.5 = 1350.
            float t = (rpm - x[i - 1]) / std::max(1.0f, x[i] - x[i - 1]);
            return y[i - 1] + (y[i] - y[i - 1]) * t;
        }
    return 0;  // past the rev limit
}

float engineRpm(const Handling& h, float ratio, float speed) {
    // The absolute speed keeps the result positive in reverse. wheelRadius must not be zero.
    return std::max(h.idleRpm, std::fabs(speed) / h.wheelRadius * ratio * kRadPerSecToRpm);
}

int nextGear(const Handling& h, int gear, float speed) {
    const int top = static_cast<int>(h.gearRatios.size()) - 1;
    if (top < 0) return 0;
    gear = std::clamp(gear, 0, top);
    // At 8 m/s the default first gear (3.4 * 5) gives about 2360 rpm, so it shifts up; second then
    // runs at about 1390, above shiftDownRpm, and holds. Thresholds set too close together would
    // make the gears hunt.
    const float rpm = engineRpm(h, h.gearRatios[static_cast<std::size_t>(gear)] * h.finalDrive, speed);
    if (rpm > h.shiftUpRpm && gear < top) return gear + 1;
    if (rpm < h.shiftDownRpm && gear > 0) return gear - 1;
    return gear;
}

float driveForce(const Handling& h, int gear, float throttle, float speed) {
    if (throttle == 0 || h.gearRatios.empty()) return 0;
    const bool reverse = throttle < 0;
    const float ratio =
        (reverse ? h.reverseRatio : h.gearRatios[static_cast<std::size_t>(std::clamp<int>(gear, 0, int(h.gearRatios.size()) - 1))]) *
        h.finalDrive;
    const float torque = engineTorque(h, engineRpm(h, ratio, speed));
    // The sign of throttle gives the direction. From rest in default first gear at full throttle:
    // 1100 * 17 * 0.85 / 0.55 = 28900 N.
    float force = throttle * torque * ratio * h.efficiency / h.wheelRadius;
    // The governor: full drive up to 3 km/h below the limit, none at it.
    const float limit = (reverse ? h.reverseTopSpeed : h.topSpeed) * kKmh;
    // Speed measured in the direction of drive: rolling the opposite way counts as negative and
    // leaves the full force.
    const float along = reverse ? -speed : speed;
    force *= std::clamp((limit - along) / kGovernorBand, 0.0f, 1.0f);
    return force;
}

float dragForce(const Handling& h, float speed) { return 0.5f * kAirDensity * h.dragArea * speed * speed; }

float steerLock(const Handling& h, float standstillLock, float speed) {
    // The lower bound avoids dividing by a zero lockSpeed.
    const float t = std::clamp(std::fabs(speed) / std::max(0.1f, h.lockSpeed * kKmh), 0.0f, 1.0f);
    return standstillLock + (std::min(standstillLock, h.steerLockAtSpeed) - standstillLock) * t;
}

float rampSteer(const Handling& h, float current, float target, float dt) {
    const float delta = target - current;
    if (delta == 0) return current;
    // From exactly 0 this is false, so leaving the centre uses the slower default steerInSeconds.
    const bool towardsCentre = (current > 0 && delta < 0) || (current < 0 && delta > 0);
    const float seconds = towardsCentre ? h.steerOutSeconds : h.steerInSeconds;
    if (seconds <= 0) return target;
    const float step = dt / seconds;
    float next = current + std::clamp(delta, -step, step);
    // Passing the centre on the way to the other side: stop there for this step, so the
    // faster return rate never carries on into the new lock.
    if (towardsCentre && next * current < 0) next = 0;
    return next;
}

HW_REGISTER(Handling, "Handling") {
    c.field("torqueRpm", &Handling::torqueRpm)
        .field("torqueNm", &Handling::torqueNm)
        .field("idleRpm", &Handling::idleRpm)
        .field("gearRatios", &Handling::gearRatios)
        .field("reverseRatio", &Handling::reverseRatio)
        .field("finalDrive", &Handling::finalDrive)
        .field("efficiency", &Handling::efficiency)
        .field("shiftUpRpm", &Handling::shiftUpRpm)
        .field("shiftDownRpm", &Handling::shiftDownRpm)
        .field("shiftSeconds", &Handling::shiftSeconds)
        .field("topSpeed", &Handling::topSpeed)
        .field("reverseTopSpeed", &Handling::reverseTopSpeed)
        .field("wheelRadius", &Handling::wheelRadius)
        .field("dragArea", &Handling::dragArea)
        .field("brakeForce", &Handling::brakeForce)
        .field("tyreFriction", &Handling::tyreFriction)
        .field("steerLockAtSpeed", &Handling::steerLockAtSpeed)
        .field("lockSpeed", &Handling::lockSpeed)
        .field("steerInSeconds", &Handling::steerInSeconds)
        .field("steerOutSeconds", &Handling::steerOutSeconds)
        .field("suspensionStiffness", &Handling::suspensionStiffness)
        .field("suspensionDamping", &Handling::suspensionDamping)
        .field("suspensionCompression", &Handling::suspensionCompression)
        .field("rollInfluence", &Handling::rollInfluence);
}

}  // namespace hw
