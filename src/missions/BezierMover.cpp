#include "missions/BezierMover.h"

#include <cmath>

#include "missions/AIWayPoints.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace hw {

namespace {

constexpr float kBisectionWidth = 0.0001f;  // stop once the bracket is this narrow
// Halving from a width of 1 reaches kBisectionWidth in 14 passes. The cap keeps a walker
// that has looped its path for hours, where floats can no longer split the bracket that
// finely, from bisecting for ever.
constexpr int kMaxPasses = 14;
constexpr float kLookAhead = 0.001f;  // parameter distance of the facing probe

Vec3 normalizeOrZero(const Vec3& v) {
    float l = length(v);
    return l > 0.00001f ? v / l : Vec3{};
}

}  // namespace

void BezierMover::update() { Move(false); }

const AIWayPoints* BezierMover::pathFor(float t) const {
    const AIWayPoints* path = waypointscontainer ? waypointscontainer->get<AIWayPoints>() : nullptr;
    if (!path || path->waypoints.empty() || !(t >= 0)) return nullptr;
    for (const SceneObject* w : path->waypoints)
        if (!w) return nullptr;
    return path;
}

Vec3 BezierMover::CubicBezier(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    t = std::fmin(1.0f, std::fmax(0.0f, t));
    float s = 1 - t;
    return p0 * (s * s * s) + p1 * (3 * t * s * s) + p2 * (3 * t * t * s) + p3 * (t * t * t);
}

namespace {

// The four points of segment `i` of a closed path: from waypoint i to waypoint i+1, with
// one tangent per waypoint shared by the segments meeting there (no corners).
struct Segment {
    long index;
    Vec3 p0, p1, p2, p3;
};

Segment segmentOf(const AIWayPoints& path, long i, float tangentLengths) {
    const auto& w = path.waypoints;
    const long n = static_cast<long>(w.size());
    auto at = [&](long k) { return w[static_cast<std::size_t>(k % n)]->position(); };
    const Vec3 a = at(i), b = at(i + 1), before = at(n + i - 1), after = at(i + 2);
    const Vec3 ta = normalizeOrZero(normalizeOrZero(b - a) - normalizeOrZero(before - a));
    const Vec3 tb = normalizeOrZero(normalizeOrZero(after - b) - normalizeOrZero(a - b));
    return {i, a, a + ta * tangentLengths, b - tb * tangentLengths, b};
}

}  // namespace

Vec3 BezierMover::Plot(float t) const {
    const AIWayPoints* path = pathFor(t);
    if (!path) return object().position();
    const long i = static_cast<long>(std::floor(t));
    const Segment s = segmentOf(*path, i, tangentLengths);
    return CubicBezier(s.p0, s.p1, s.p2, s.p3, t - static_cast<float>(i));
}

void BezierMover::Move(bool /*progress*/) {
    const AIWayPoints* path = pathFor(time);
    if (!path) {
        // A walker with no container, no waypoints or a negative parameter is an authoring
        // fault: it stands still rather than reading outside its path.
        if (!faultLogged_)
            runtime().log().line("BezierMover on " + object().path() +
                                 ": no path to walk (container, waypoints or time)");
        faultLogged_ = true;
        return;
    }
    // Bisect for the parameter, at most one segment ahead, whose point lies one step of
    // walking from where the object stands. The probes fall in at most two segments:
    // each is worked out once (the same points Plot gives).
    Segment seg[2] = {{-1, {}, {}, {}, {}}, {-1, {}, {}, {}, {}}};
    auto plot = [&](float t) {
        const long i = static_cast<long>(std::floor(t));
        Segment& s = seg[i & 1];
        if (s.index != i) s = segmentOf(*path, i, tangentLengths);
        return CubicBezier(s.p0, s.p1, s.p2, s.p3, t - static_cast<float>(i));
    };
    const float step = speed * runtime().deltaTime();
    const Vec3 here = object().position();
    float lower = time, upper = time + 1, mid = (lower + upper) / 2;
    for (int pass = 1;; ++pass) {
        Vec3 d = plot(mid) - here;
        if (dot(d, d) > step * step)
            upper = mid;
        else
            lower = mid;
        if (upper - lower <= kBisectionWidth || pass == kMaxPasses) break;
        mid = (lower + upper) / 2;
    }
    time = (lower + upper) / 2;
    const Vec3 p = plot(time);
    const Vec3 q = plot(time + kLookAhead);
    object().setPosition(p);
    object().lookAt(q);  // a walker standing on a single waypoint keeps its facing
}

HW_REGISTER(BezierMover, "BezierMover") {
    c.field("waypointscontainer", &BezierMover::waypointscontainer)
        .field("tangentLengths", &BezierMover::tangentLengths)
        .field("speed", &BezierMover::speed)
        .field("time", &BezierMover::time);
}

}  // namespace hw
