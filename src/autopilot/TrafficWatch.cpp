#include "autopilot/TrafficWatch.h"

#include <algorithm>
#include <cmath>

#include "autopilot/SceneLookups.h"
#include "platform/Scene.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"

namespace hw::autopilot {

namespace {

// A vehicle in the corridor this far behind the front is beside the driven one: waiting
// would not help, so it does not hold the vehicle (it is in reach of a collision already).
constexpr float kBesideFront = 2.0f;

// Where `p` lies against the path ahead: metres along from its start, distance off it,
// and the path's direction there. False when it lies past the stretch or before it.
struct OnPath {
    float along = 0, off = 0;
    Vec3 direction{0, 0, 1};
};

bool projectAhead(const std::vector<RouteAhead::Segment>& segments, float maxAhead, const Vec3& p, OnPath& out) {
    const Vec3 q = flat(p);
    bool found = false;
    float bestOff = 1e30f;
    for (const RouteAhead::Segment& s : segments) {
        const float t = std::clamp(dot(q - s.a, s.dir), 0.0f, s.len);
        const float off = length(q - (s.a + s.dir * t));
        if (off < bestOff) {
            bestOff = off;
            out = {s.start + t, off, s.dir};
            found = true;
        }
    }
    return found && out.along >= 0 && out.along <= maxAhead;
}

// A vehicle's half length and half width laid along its heading in the ground plane.
struct Footprint {
    Footprint(const Mover& m, const Vec3& heading)
        : fwd(normalize(flat(heading))), side{fwd.z, 0, -fwd.x}, halfLength(m.halfLength), halfWidth(m.halfWidth) {}
    // Half the extent along the ground direction `dir`.
    float extentAlong(const Vec3& dir) const {
        return std::fabs(dot(fwd, dir)) * halfLength + std::fabs(dot(side, dir)) * halfWidth;
    }
    Vec3 fwd, side;
    float halfLength, halfWidth;
};

// A mover's way with each piece's length and direction worked out once, so that placing
// it at many moments of the horizon does not take square roots again for each.
class Foresight {
public:
    explicit Foresight(const Mover& m) : m_(m) {
        for (std::size_t i = 0; i + 1 < m.way.size(); ++i) {
            const Vec3 d = m.way[i + 1] - m.way[i];
            const float len = length(d);
            if (len < 1e-4f) continue;
            pieces_.push_back({i, len, d / len});
        }
    }
    // Mover::at: along its way at its speed, stopping at the last waypoint.
    Vec3 at(float seconds, Vec3& heading) const {
        heading = m_.forward;
        if (m_.way.size() < 2) return m_.position + m_.velocity * seconds;
        float left = m_.speed * seconds;
        for (const Piece& p : pieces_) {
            heading = p.direction;
            if (left <= p.length) return m_.way[p.start] + heading * left;
            left -= p.length;
        }
        return m_.way.back();
    }

private:
    struct Piece {
        std::size_t start;
        float length;
        Vec3 direction;
    };
    const Mover& m_;
    std::vector<Piece> pieces_;
};

// The waypoint runner on `o` (null when it has none, or it is off).
const Component* runnerOf(const SceneObject& o, const RunnerNames& names) {
    const Component* runner = o.getByClass(names.className);
    return runner && runner->enabled() ? runner : nullptr;
}

// The waypoints a runner driving at `speed` goes through next, from where it is, up to
// `wayLength` metres.
Polyline runnerWay(const Component& runner, float speed, const Vec3& from, float wayLength, const RunnerNames& names) {
    Polyline way;
    if (speed <= 0) return way;
    // Read in place: every runner is looked at every step.
    const FieldInfo* list = runner.classInfo().field(names.waypoints);
    if (!list || !list->objects) return way;
    const std::vector<SceneObject*>& points = list->objects(runner);
    const int n = static_cast<int>(points.size());
    if (n == 0) return way;
    const bool patrol = numberIn(runner, names.patrol).value_or(0) != 0;
    int i = static_cast<int>(numberIn(runner, names.current).value_or(0));
    if (i >= n && patrol) i = 0;
    way.push_back(from);
    float total = 0;
    for (int k = 0; k < n + 1 && i < n && total < wayLength; ++k) {
        if (const SceneObject* w = points[static_cast<std::size_t>(i)]) {
            total += length(flat(w->position()) - way.back());
            way.push_back(flat(w->position()));
        }
        if (++i >= n && patrol) i = 0;
    }
    return way;
}

}  // namespace

Vec3 Mover::at(float seconds, Vec3& heading) const { return Foresight(*this).at(seconds, heading); }

RouteAhead routeAhead(const Polyline& path, PathPosition at, float maxAhead) {
    RouteAhead out;
    out.maxAhead = maxAhead;
    if (path.size() < 2) return out;
    float start = -at.t * length(flat(path[at.segment + 1] - path[at.segment]));
    for (std::size_t i = at.segment; i + 1 < path.size() && start <= maxAhead; ++i) {
        const Vec3 a = flat(path[i]), d = flat(path[i + 1]) - a;
        const float len = length(d);
        if (len < 1e-4f) continue;
        const Vec3 b = a + d;
        out.segments.push_back({a, d / len, len, start, {std::min(a.x, b.x), 0, std::min(a.z, b.z)},
                                {std::max(a.x, b.x), 0, std::max(a.z, b.z)}});
        start += len;
    }
    return out;
}

namespace {

// The box in the ground plane holding every place `m` is foreseen at within `horizon`
// seconds: the box of its way, else of the circle it can reach at its speed.
void foreseenBox(const Mover& m, float horizon, Vec3& lo, Vec3& hi) {
    lo = hi = flat(m.position);
    if (m.way.size() >= 2) {
        for (const Vec3& w : m.way) {
            lo = {std::min(lo.x, w.x), 0, std::min(lo.z, w.z)};
            hi = {std::max(hi.x, w.x), 0, std::max(hi.z, w.z)};
        }
        return;
    }
    const float r = std::max(m.speed, length(flat(m.velocity))) * horizon;
    lo -= Vec3{r, 0, r};
    hi += Vec3{r, 0, r};
}

bool overlaps(const Vec3& lo, const Vec3& hi, const RouteAhead::Segment& s, float reach) {
    return lo.x <= s.hi.x + reach && hi.x >= s.lo.x - reach && lo.z <= s.hi.z + reach && hi.z >= s.lo.z - reach;
}

// How far off the route a place of `m` can count: the driven vehicle's half width and
// margin and at most the other's half length and half width together (a little more
// for rounding).
float reachOf(const Mover& m, const Watch& watch) {
    return watch.halfWidth + watch.margin + m.halfLength + m.halfWidth + 0.01f;
}

float horizonOf(const Watch& watch, int& samples) {
    samples = watch.sampleStep > 0 ? static_cast<int>(watch.horizon / watch.sampleStep) : 0;
    return static_cast<float>(samples) * watch.sampleStep;
}

}  // namespace

bool mayBlock(const Mover& m, const RouteAhead& route, const Watch& watch) {
    int samples = 0;
    Vec3 lo, hi;
    foreseenBox(m, horizonOf(watch, samples), lo, hi);
    const float reach = reachOf(m, watch);
    return std::any_of(route.segments.begin(), route.segments.end(),
                       [&](const RouteAhead::Segment& s) { return overlaps(lo, hi, s, reach); });
}

std::vector<Mover> vehiclesAround(const Scene& scene, std::string_view tag, const Vec3& from, float range,
                                  float wayLength, const RunnerNames& names,
                                  const std::function<bool(const Mover&)>& worthWatching) {
    std::vector<Mover> out;
    for (SceneObject* o : scene.findAllWithTag(tag)) {
        if (!o->activeInHierarchy() || length(flat(o->position() - from)) > range) continue;
        Mover m;
        m.id = o->id();
        m.position = flat(o->position());
        m.forward = flat(o->forward());
        if (const RigidBody* rb = o->get<RigidBody>()) m.velocity = flat(rb->velocity);
        if (const BoxCollider* box = o->get<BoxCollider>(); box && !box->isTrigger) {
            const Vec3 s = scale(box->size, o->localScale());
            m.halfWidth = 0.5f * std::fabs(s.x);
            m.halfLength = 0.5f * std::fabs(s.z);
        } else {
            m.halfWidth = 1.0f;
            m.halfLength = 2.2f;
        }
        const Component* runner = runnerOf(*o, names);
        if (runner) m.speed = numberIn(*runner, names.speed).value_or(0);
        if (worthWatching && !worthWatching(m)) continue;
        if (runner) m.way = runnerWay(*runner, m.speed, m.position, wayLength, names);
        out.push_back(std::move(m));
    }
    return out;
}

Blocked firstBlock(const Polyline& path, PathPosition at, float front, const std::vector<Mover>& movers,
                   const Watch& watch) {
    Blocked best;
    int samples = 0;
    const float horizon = horizonOf(watch, samples);
    const RouteAhead route = routeAhead(path, at, front + watch.lookAhead);
    std::vector<RouteAhead::Segment> near;
    for (const Mover& m : movers) {
        // Only the segments some foreseen place may count against: a nearest point on
        // another one lies too far off to count, so the answer is the same without them.
        Vec3 lo, hi;
        foreseenBox(m, horizon, lo, hi);
        const float reach = reachOf(m, watch);
        near.clear();
        for (const RouteAhead::Segment& s : route.segments)
            if (overlaps(lo, hi, s, reach)) near.push_back(s);
        if (near.empty()) continue;
        Blocked mine;
        float firstSeconds = -1, firstAhead = 0;
        const Foresight foresight(m);
        for (int k = 0; k <= samples; ++k) {
            Vec3 heading;
            const float seconds = static_cast<float>(k) * watch.sampleStep;
            const Vec3 p = foresight.at(seconds, heading);
            OnPath on;
            if (!projectAhead(near, route.maxAhead, p, on)) continue;
            const Vec3 across{on.direction.z, 0, -on.direction.x};
            const Footprint footprint(m, heading);
            if (on.off > watch.halfWidth + watch.margin + footprint.extentAlong(across)) continue;
            const float beyondFront = on.along - front - footprint.extentAlong(on.direction);
            if (beyondFront < -kBesideFront) continue;
            const float d = std::max(0.0f, beyondFront);
            if (firstSeconds < 0) {
                firstSeconds = seconds;
                firstAhead = d;
            }
            if (d < mine.distance) mine = {d, m.id};
        }
        if (mine.clear()) continue;
        // Through before it comes: the far end of the place it takes passed in time.
        if (firstSeconds > 0 && watch.speed > 1.0f) {
            const float through = firstAhead + watch.length + 2.0f * (m.halfLength + watch.margin);
            if (through / watch.speed + watch.passMargin < firstSeconds) continue;
        }
        if (mine.distance < best.distance) best = mine;
    }
    return best;
}

}  // namespace hw::autopilot
