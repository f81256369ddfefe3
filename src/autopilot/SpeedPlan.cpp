/*
 * Picks a target speed as the lowest of several caps: cruise, each corner within the horizon and
 * the end of the path. A cap farther off is raised by the braking distance still left before it.
 * RoadPlan keeps the leg lengths and corner speeds these sums read, so it must be updated before
 * they are used.
 */
#include "autopilot/SpeedPlan.h"

#include <algorithm>
#include <cmath>

#include "platform/vehicle/Handling.h"

namespace hw::autopilot {

DrivingLimits limitsFor(DrivingLimits limits, const VehicleController& vc) {
    if (const Handling* h = vc.handling()) {
        limits.cruise = std::min(limits.cruise, 0.9f * h->topSpeed * kKmh);
        // Keeps the lower bound in cornerSpeed's clamp from exceeding cruise, which std::clamp
        // requires.
        limits.cornerMin = std::min(limits.cornerMin, limits.cruise);
    }
    return limits;
}

// From v² + 2·decel·d: 6 m/s, 16 m away at 2 m/s², allows 10 m/s now. A negative distance counts
// as zero.
float approachSpeed(float v, float d, float decel) { return std::sqrt(v * v + 2.0f * decel * std::max(0.0f, d)); }

float cornerSpeed(const Polyline& path, std::size_t i, const DrivingLimits& limits) {
    if (i == 0 || i + 1 >= path.size()) return limits.cruise;
    Vec3 in = flat(path[i] - path[i - 1]), out = flat(path[i + 1] - path[i]);
    float a = length(in), b = length(out);
    if (a < 1e-3f || b < 1e-3f) return limits.cruise;
    float turn = std::acos(std::clamp(dot(in, out) / (a * b), -1.0f, 1.0f));
    if (turn < 0.02f) return limits.cruise;
    // The widest arc that fits the corner, tangent to both legs within the shorter half.
    float radius = 0.5f * std::min(a, b) / std::tan(0.5f * turn);
    // Legs of 20 m and 30 m meeting at a right angle give a 10 m radius, so 2.2 m/s² allows about
    // 4.7 m/s.
    return std::clamp(std::sqrt(limits.lateralAccel * radius), limits.cornerMin, limits.cruise);
}

void RoadPlan::update(const Polyline& path, const DrivingLimits& limits) {
    if (known_ && limits == limits_ && path == path_) return;
    path_ = path;
    limits_ = limits;
    known_ = true;
    legs_.assign(path.size(), 0.0f);
    corners_.assign(path.size(), limits.cruise);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) legs_[i] = length(flat(path[i + 1] - path[i]));
    for (std::size_t i = 0; i < path.size(); ++i) corners_[i] = cornerSpeed(path, i, limits);
}

float pathSpeed(const Polyline& path, PathPosition at, const DrivingLimits& limits, RoadPlan& plan) {
    float v = limits.cruise;
    if (path.size() < 2) return v;
    plan.update(path, limits);
    const std::size_t n = path.size();
    const auto leg = [&](std::size_t k) { return plan.leg(k); };
    // The distance to each corner is the one before it and the leg between: distanceTo's
    // sum carried on, the same additions in the same order.
    float d = 0;
    for (std::size_t i = at.segment + 1; i + 1 < n; ++i) {
        d = i == at.segment + 1 ? distanceAlong(n, at, i, leg) : d + plan.leg(i - 1);
        if (d > limits.planHorizon) break;
        v = std::min(v, approachSpeed(plan.corner(i), d, limits.decel));
    }
    // The end counts even beyond the horizon, unlike the corners.
    const float left = std::max(0.0f, distanceAlong(n, at, n - 1, leg));
    return std::min(v, approachSpeed(limits.finishSpeed, left, limits.decel));
}

float pathSpeed(const Polyline& path, PathPosition at, const DrivingLimits& limits) {
    RoadPlan plan;
    return pathSpeed(path, at, limits, plan);
}

VehicleInput speedInput(float speed, float target) {
    VehicleInput in;
    // At 1 m/s too slow the throttle is 0.55; up to 0.3 m/s too fast neither pedal is pressed,
    // which avoids flicker between them.
    float error = target - speed;
    if (error > 0) {
        in.throttle = std::clamp(0.2f + 0.35f * error, 0.0f, 1.0f);
    } else if (error < -0.3f) {
        in.brake = std::clamp(-0.4f * error, 0.0f, 1.0f);
    }
    return in;
}

}  // namespace hw::autopilot
