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

// The stretch of path looked at, worked out once for every foreseen position of every
// vehicle: its segments in the ground plane, each with the metres along from `at` at
// which it starts, and the box in the ground plane that holds them.
struct PathAhead {
    struct Segment {
        Vec3 a, dir;
        float len, start;
    };
    std::vector<Segment> segments;
    float maxAhead = 0;
    Vec3 lo{}, hi{};
};

PathAhead pathAhead(const Polyline& path, PathPosition at, float maxAhead) {
    PathAhead out;
    out.maxAhead = maxAhead;
    if (path.size() < 2) return out;
    float start = -at.t * length(flat(path[at.segment + 1] - path[at.segment]));
    for (std::size_t i = at.segment; i + 1 < path.size() && start <= maxAhead; ++i) {
        const Vec3 a = flat(path[i]), d = flat(path[i + 1]) - a;
        const float len = length(d);
        if (len < 1e-4f) continue;
        if (out.segments.empty()) out.lo = out.hi = a;
        out.segments.push_back({a, d / len, len, start});
        for (const Vec3& q : {a, a + d}) {
            out.lo = {std::min(out.lo.x, q.x), 0, std::min(out.lo.z, q.z)};
            out.hi = {std::max(out.hi.x, q.x), 0, std::max(out.hi.z, q.z)};
        }
        start += len;
    }
    return out;
}

// Where `p` lies against the path ahead: metres along from its start, distance off it,
// and the path's direction there. False when it lies past the stretch or before it.
struct OnPath {
    float along = 0, off = 0;
    Vec3 direction{0, 0, 1};
};

bool projectAhead(const PathAhead& path, const Vec3& p, OnPath& out) {
    const Vec3 q = flat(p);
    bool found = false;
    float bestOff = 1e30f;
    for (const PathAhead::Segment& s : path.segments) {
        const float t = std::clamp(dot(q - s.a, s.dir), 0.0f, s.len);
        const float off = length(q - (s.a + s.dir * t));
        if (off < bestOff) {
            bestOff = off;
            out = {s.start + t, off, s.dir};
            found = true;
        }
    }
    return found && out.along >= 0 && out.along <= path.maxAhead;
}

// False when no place `m` is foreseen at within `horizon` seconds comes within `reach`
// of the stretch of path: every place lies in the box of its way (or of the line its
// velocity draws), so a box apart by more than `reach` rules the vehicle out at once.
bool mayComeNear(const Mover& m, float horizon, const PathAhead& path, float reach) {
    if (path.segments.empty()) return false;
    Vec3 lo = flat(m.position), hi = lo;
    auto take = [&](const Vec3& p) {
        lo = {std::min(lo.x, p.x), 0, std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), 0, std::max(hi.z, p.z)};
    };
    if (m.way.size() < 2)
        take(flat(m.position + m.velocity * horizon));
    else
        for (const Vec3& w : m.way) take(flat(w));
    return lo.x <= path.hi.x + reach && hi.x >= path.lo.x - reach && lo.z <= path.hi.z + reach &&
           hi.z >= path.lo.z - reach;
}

// Half the extent along the ground direction `dir` of a vehicle facing `heading`.
float extentAlong(const Mover& m, const Vec3& heading, const Vec3& dir) {
    const Vec3 fwd = normalize(flat(heading));
    const Vec3 side{fwd.z, 0, -fwd.x};
    return std::fabs(dot(fwd, dir)) * m.halfLength + std::fabs(dot(side, dir)) * m.halfWidth;
}

// The waypoints a runner drives through next, from where it is, up to `wayLength` metres.
Polyline runnerWay(const SceneObject& o, const Vec3& from, float wayLength, const RunnerNames& names, float& speed) {
    Polyline way;
    const Component* runner = o.getByClass(names.className);
    if (!runner || !runner->enabled()) return way;
    const auto points = objectsIn(*runner, names.waypoints);
    const int n = static_cast<int>(points.size());
    speed = numberIn(*runner, names.speed).value_or(0);
    if (n == 0 || speed <= 0) return way;
    const bool patrol = numberIn(*runner, names.patrol).value_or(0) != 0;
    int i = static_cast<int>(numberIn(*runner, names.current).value_or(0));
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

Vec3 Mover::at(float seconds, Vec3& heading) const {
    heading = forward;
    if (way.size() < 2) return position + velocity * seconds;
    float left = speed * seconds;
    for (std::size_t i = 0; i + 1 < way.size(); ++i) {
        const Vec3 d = way[i + 1] - way[i];
        const float len = length(d);
        if (len < 1e-4f) continue;
        heading = d / len;
        if (left <= len) return way[i] + heading * left;
        left -= len;
    }
    return way.back();  // stops at its last waypoint
}

std::vector<Mover> vehiclesAround(const Scene& scene, std::string_view tag, const Vec3& from, float range,
                                  float wayLength, const RunnerNames& names) {
    std::vector<Mover> out;
    for (SceneObject* o : scene.findAllWithTag(tag)) {
        if (!o->activeInHierarchy() || length(flat(o->position() - from)) > range) continue;
        Mover m;
        m.id = o->id();
        m.position = flat(o->position());
        m.forward = flat(o->forward());
        if (const RigidBody* rb = o->get<RigidBody>()) m.velocity = flat(rb->velocity);
        m.way = runnerWay(*o, m.position, wayLength, names, m.speed);
        if (const BoxCollider* box = o->get<BoxCollider>(); box && !box->isTrigger) {
            const Vec3 s = scale(box->size, o->localScale());
            m.halfWidth = 0.5f * std::fabs(s.x);
            m.halfLength = 0.5f * std::fabs(s.z);
        } else {
            m.halfWidth = 1.0f;
            m.halfLength = 2.2f;
        }
        out.push_back(m);
    }
    return out;
}

Blocked firstBlock(const Polyline& path, PathPosition at, float front, const std::vector<Mover>& movers,
                   const Watch& watch) {
    Blocked best;
    const int samples = watch.sampleStep > 0 ? static_cast<int>(watch.horizon / watch.sampleStep) : 0;
    const PathAhead ahead = pathAhead(path, at, front + watch.lookAhead);
    for (const Mover& m : movers) {
        // Its extent across the path is at most its half length and half width together;
        // a little more is allowed for rounding.
        const float reach = watch.halfWidth + watch.margin + m.halfLength + m.halfWidth + 0.01f;
        const float horizon = static_cast<float>(samples) * watch.sampleStep;
        if (!mayComeNear(m, horizon, ahead, reach)) continue;
        Blocked mine;
        float firstSeconds = -1, firstAhead = 0;
        for (int k = 0; k <= samples; ++k) {
            Vec3 heading;
            const float seconds = static_cast<float>(k) * watch.sampleStep;
            const Vec3 p = m.at(seconds, heading);
            OnPath on;
            if (!projectAhead(ahead, p, on)) continue;
            const Vec3 across{on.direction.z, 0, -on.direction.x};
            if (on.off > watch.halfWidth + watch.margin + extentAlong(m, heading, across)) continue;
            const float beyondFront = on.along - front - extentAlong(m, heading, on.direction);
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
