#include "missions/BezierMover.h"

#include <cmath>
#include <cstring>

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

namespace {

// The cubic Bezier through p0..p3 at `t` in [0, 1] (no clamping).
inline Vec3 bezierAt(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    float s = 1 - t;
    return p0 * (s * s * s) + p1 * (3 * t * s * s) + p2 * (3 * t * t * s) + p3 * (t * t * t);
}

}  // namespace

Vec3 BezierMover::CubicBezier(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    return bezierAt(p0, p1, p2, p3, std::fmin(1.0f, std::fmax(0.0f, t)));
}

namespace {

using Segment = BezierMover::Segment;

// The waypoints segment `i` of a closed path is built from: its ends (waypoints i and i+1)
// and their outer neighbours, which set the tangents.
void sourcesOf(const AIWayPoints& path, long i, const SceneObject* (&from)[4]) {
    const auto& w = path.waypoints;
    const long n = static_cast<long>(w.size());
    auto at = [&](long k) { return w[static_cast<std::size_t>(k % n)]; };
    from[0] = at(i);
    from[1] = at(i + 1);
    from[2] = at(n + i - 1);
    from[3] = at(i + 2);
}

// The four points of segment `i` of a closed path: from waypoint i to waypoint i+1, with
// one tangent per waypoint shared by the segments meeting there (no corners).
Segment segmentOf(const AIWayPoints& path, long i, float tangentLengths) {
    Segment s;
    sourcesOf(path, i, s.from);
    for (int k = 0; k < 4; ++k) s.versions[k] = s.from[k]->transformVersion();
    const Vec3 a = s.from[0]->position(), b = s.from[1]->position();
    const Vec3 before = s.from[2]->position(), after = s.from[3]->position();
    const Vec3 ta = normalizeOrZero(normalizeOrZero(b - a) - normalizeOrZero(before - a));
    const Vec3 tb = normalizeOrZero(normalizeOrZero(after - b) - normalizeOrZero(a - b));
    s.index = i;
    s.p0 = a;
    s.p1 = a + ta * tangentLengths;
    s.p2 = b - tb * tangentLengths;
    s.p3 = b;
    const Vec3* points[] = {&s.p0, &s.p1, &s.p2, &s.p3};
    for (int k = 0; k < 4; ++k) {
        s.lanes[k][0] = points[k]->x;
        s.lanes[k][1] = points[k]->y;
        s.lanes[k][2] = points[k]->z;
    }
    s.tangentLengths = tangentLengths;
    return s;
}

// Whether a built segment still is what segmentOf would give now: the same waypoints in
// the same places of the list, none moved since (nor any of their parents), and the same
// tangent length.
bool stillCurrent(const Segment& s, const AIWayPoints& path, float tangentLengths) {
    if (s.index < 0 || s.tangentLengths != tangentLengths) return false;
    const SceneObject* from[4];
    sourcesOf(path, s.index, from);
    for (int k = 0; k < 4; ++k)
        if (from[k] != s.from[k] || from[k]->transformVersion() != s.versions[k]) return false;
    return true;
}

// A point as four floats side by side (x, y, z and a 0): one multiply or add of two of
// them is the same three float operations Vec3's would make, done at once.
using Lanes = float __attribute__((vector_size(16)));

Lanes lanesOf(const Vec3& v) { return Lanes{v.x, v.y, v.z, 0.0f}; }
Vec3 vecOf(const Lanes& l) { return {l[0], l[1], l[2]}; }
Lanes lanesAt(const float (&l)[4]) {
    Lanes v;
    std::memcpy(&v, l, sizeof v);
    return v;
}

// bezierAt on the segment's lanes: the same weights, and the same products summed in the
// same order.
Lanes probeAt(const Segment& g, float t) {
    float s = 1 - t;
    return lanesAt(g.lanes[0]) * (s * s * s) + lanesAt(g.lanes[1]) * (3 * t * s * s) +
           lanesAt(g.lanes[2]) * (3 * t * t * s) + lanesAt(g.lanes[3]) * (t * t * t);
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
    // each is worked out at most once a frame, and only if its waypoints moved or the
    // walk reached it (the same points Plot gives).
    for (Segment& s : segments_)
        if (!stillCurrent(s, *path, tangentLengths)) s.index = -1;
    // Every probe lies at or after `time`, which is not negative: truncation is the floor,
    // and the fraction is already in [0, 1), so no clamping is needed. The probes work on
    // the segments' points packed four wide (bezierAt's sums, lane by lane).
    auto plot = [&](float t) {
        const long i = static_cast<long>(t);
        Segment& s = segments_[i & 1];
        if (s.index != i) s = segmentOf(*path, i, tangentLengths);
        return probeAt(s, t - static_cast<float>(i));
    };
    const float step = speed * runtime().deltaTime();
    const Lanes here = lanesOf(object().position());
    float lower = time, upper = time + 1, mid = (lower + upper) / 2;
    for (int pass = 1;; ++pass) {
        const Lanes d = plot(mid) - here;
        const Lanes dd = d * d;
        if (dd[0] + dd[1] + dd[2] > step * step)  // dot(d, d), in its order
            upper = mid;
        else
            lower = mid;
        if (upper - lower <= kBisectionWidth || pass == kMaxPasses) break;
        mid = (lower + upper) / 2;
    }
    time = (lower + upper) / 2;
    const Vec3 p = vecOf(plot(time));
    const Vec3 q = vecOf(plot(time + kLookAhead));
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
