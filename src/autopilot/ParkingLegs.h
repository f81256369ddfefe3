#pragma once
// Driving a parking route: the route split into legs where the direction changes
// (forward, then reverse into a bay, ...), and the throttle, brake and steering that
// follow one leg, stop at its end and go on with the next. The rear axle follows the
// legs in both directions (pure pursuit; in reverse the steering is mirrored).
#include <cstddef>
#include <vector>

#include "autopilot/PathGeometry.h"
#include "autopilot/Route.h"
#include "platform/vehicle/VehicleController.h"

namespace hw::autopilot {

struct Leg {
    Polyline path;      ///< from the end of the leg before (or the start) through its points
    bool reverse = false;
    std::size_t firstPoint = 0;  ///< index in the route of the leg's first point after its start
};

/// The legs of `route` driven from `start`: a new leg begins at every change of direction.
std::vector<Leg> splitLegs(const Vec3& start, const Route& route);

struct ParkingLimits {
    float forward = 4.5f;    ///< m/s cruise forwards
    float reverse = 2.2f;    ///< m/s cruise in reverse
    float creep = 0.9f;      ///< m/s at the end of the last leg
    float decel = 1.6f;      ///< m/s^2 of planned braking before a leg's end
    float stopAt = 0.35f;    ///< metres before a leg's end where the vehicle stops
    float stopped = 0.15f;   ///< m/s counted as standing
};

/// Where a vehicle is on its legs.
struct LegState {
    std::size_t leg = 0;
    PathPosition along;
    bool stopping = false;  ///< braking to change direction at the leg's end
    bool passedEnd = false; ///< past the end of the last leg
};

/// One physics step's inputs on the legs; advances `state` (to the next leg once the
/// vehicle stands at the end of one).
VehicleInput followLegs(const std::vector<Leg>& legs, LegState& state, const Vec3& rearAxle, const Vec3& forward,
                        float speed, float wheelbase, float maxSteerDegrees, const ParkingLimits& limits);

}  // namespace hw::autopilot
