#pragma once
// A polyline in the ground plane (y is ignored) and where a vehicle is along it: the
// segment it drives on, the point it aims at, and how far it still has to go.
#include <cstddef>
#include <vector>

#include "platform/Math.h"

namespace hw::autopilot {

using Polyline = std::vector<Vec3>;

/// Position along a polyline: segment i runs from point i to point i+1; t in [0, 1]
/// (t may pass 1 on the last segment once the end is behind).
struct PathPosition {
    std::size_t segment = 0;
    float t = 0;
};

/// Vector in the ground plane.
inline Vec3 flat(const Vec3& v) { return {v.x, 0, v.z}; }

/// Where `p` lies along `path`, searching forward from `from` (never backwards), over the
/// next few segments only: a road that doubles back past itself does not make the
/// vehicle skip ahead. The segment never decreases; a path needs two points.
PathPosition locate(const Polyline& path, PathPosition from, const Vec3& p);

/// The point `ahead` metres further along the path than `at`; the end point when the
/// path ends sooner.
Vec3 pointAhead(const Polyline& path, PathPosition at, float ahead);

/// Metres along the path from `at` to its last point (0 past the end).
float remaining(const Polyline& path, PathPosition at);

/// Metres along the path from `at` to point `index` (negative when it is behind).
float distanceTo(const Polyline& path, PathPosition at, std::size_t index);

/// distanceTo on a path of `points` points (at least two) whose leg from point k to
/// point k + 1 is `leg(k)` metres long: the sum distanceTo makes, in its order.
template <class Leg> float distanceAlong(std::size_t points, PathPosition at, std::size_t index, const Leg& leg) {
    const std::size_t i = at.segment < points - 2 ? at.segment : points - 2;
    float d = -at.t * leg(i);
    if (index <= i) {
        for (std::size_t k = index; k < i; ++k) d -= leg(k);
        return d;
    }
    for (std::size_t k = i; k < index && k < points - 1; ++k) d += leg(k);
    return d;
}

/// The least distance in the ground plane between the segment `a0`-`a1` and the segment
/// `b0`-`b1` (0 where they cross or touch), worked out in double precision.
double segmentGap(const Vec3& a0, const Vec3& a1, const Vec3& b0, const Vec3& b1);

/// Signed angle, radians, from heading `forward` to the direction `to`, in the ground
/// plane; positive turns towards +x when facing +z (the vehicle's "right").
float headingError(const Vec3& forward, const Vec3& to);

/// Pure pursuit: the steering input (-1 left .. 1 right) that puts a vehicle whose rear
/// axle is at `rearAxle`, heading `forward`, on the arc through `target`.
float pursuitSteer(const Vec3& rearAxle, const Vec3& forward, const Vec3& target, float wheelbase,
                   float maxSteerDegrees);

}  // namespace hw::autopilot
