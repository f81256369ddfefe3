#pragma once
// How fast to drive: a speed for each corner of the route from its turn and the length of
// its legs, planned braking before corners, stops and the end, and the throttle and brake
// that hold a wanted speed.
#include "autopilot/PathGeometry.h"
#include "platform/vehicle/VehicleController.h"

namespace hw::autopilot {

struct DrivingLimits {
    float cruise = 14.0f;         ///< m/s on a straight
    float lateralAccel = 2.2f;    ///< m/s^2 allowed in a corner
    float decel = 2.0f;           ///< m/s^2 of planned braking
    float cornerMin = 3.5f;       ///< m/s: no corner is planned slower
    float stopSpeed = 3.0f;       ///< m/s when entering a stop
    float finishSpeed = 6.0f;     ///< m/s through the last route point
    float planHorizon = 150.0f;   ///< metres of road looked at ahead
    bool operator==(const DrivingLimits&) const = default;
};

/// `limits` for the vehicle `vc` drives: never planned faster than 90 % of its top speed.
DrivingLimits limitsFor(DrivingLimits limits, const VehicleController& vc);

/// The highest speed from which `decel` brings the vehicle down to `v` within `d` metres.
float approachSpeed(float v, float d, float decel);

/// The speed for the corner at point `i` (not the first or last point of the path).
float cornerSpeed(const Polyline& path, std::size_t i, const DrivingLimits& limits);

/// The speed the road ahead of `at` allows now: cruise, the corners within the horizon
/// and the end of the path.
float pathSpeed(const Polyline& path, PathPosition at, const DrivingLimits& limits);

/// What pathSpeed reads of a path that does not change while it is driven: each leg's
/// length and each corner's speed, worked out once (the same expressions, so the same
/// numbers) instead of again at every step for every corner within the horizon.
class RoadPlan {
public:
    /// Brings the kept values up to date: worked out again when the path or the limits
    /// differ from those they were worked out for.
    void update(const Polyline& path, const DrivingLimits& limits);
    float leg(std::size_t i) const { return legs_[i]; }        ///< point i to point i + 1
    float corner(std::size_t i) const { return corners_[i]; }  ///< cornerSpeed at point i

private:
    Polyline path_;
    DrivingLimits limits_;
    bool known_ = false;
    std::vector<float> legs_, corners_;
};

/// pathSpeed with the lengths and corner speeds kept in `plan` (updated here first).
float pathSpeed(const Polyline& path, PathPosition at, const DrivingLimits& limits, RoadPlan& plan);

/// Throttle and brake that move `speed` (m/s, forward positive) towards `target`.
VehicleInput speedInput(float speed, float target);

}  // namespace hw::autopilot
