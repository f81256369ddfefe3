#pragma once
// The path walker: while enabled it moves its object every frame along a closed, smooth
// curve through the waypoints of an AIWayPoints container (one cubic Bezier segment per
// pair of neighbouring waypoints) at `speed` world units per second, facing along the
// curve. It never stops by itself; other components start and end walks by enabling and
// disabling it.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

namespace hw {

class SceneObject;
class AIWayPoints;

class BezierMover : public Behaviour {
public:
    /// The object carrying the AIWayPoints this walker follows.
    SceneObject* waypointscontainer = nullptr;
    /// World units from a segment's end point to its neighbouring control point.
    float tangentLengths = 1.0f;
    /// Walking speed in world units per second of game time.
    float speed = 1.0f;
    /// Curve parameter: integer part the segment, fraction the position inside it. Only grows.
    float time = 0.0f;

    void update() override;

    /// One step of the walk: advances `time` by about one step of walking (found by
    /// bisection, at most one segment ahead) and places and turns the object.
    /// `progress` has no effect.
    void Move(bool progress);
    /// The point of the path at parameter `t`.
    Vec3 Plot(float t) const;
    /// The cubic Bezier through p0..p3 at `t`, clamped to [0, 1].
    static Vec3 CubicBezier(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t);

    /// The four control points of path segment `index`, with what they were built from.
    struct Segment {
        long index = -1;  // -1: nothing built
        Vec3 p0, p1, p2, p3;
        // The same four points as four floats each (x, y, z, 0), for the probes of a step.
        alignas(16) float lanes[4][4] = {};
        // The segment's two end waypoints and their outer neighbours, each with the
        // transform version its position was read at, and the tangent length used.
        const SceneObject* from[4] = {};
        std::uint64_t versions[4] = {};
        float tangentLengths = 0;
    };

private:
    /// The container's waypoint list when the walker can evaluate its path at `t`, else null.
    const AIWayPoints* pathFor(float t) const;
    // The segments of the last frame's probes (even and odd index). A walk stays on the
    // same one or two segments for many frames, so they are kept while their waypoints
    // have not moved rather than worked out again every frame.
    Segment segments_[2];
    bool faultLogged_ = false;
};

}  // namespace hw
