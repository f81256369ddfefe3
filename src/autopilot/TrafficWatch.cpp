#include "autopilot/TrafficWatch.h"

#include <algorithm>
#include <cmath>

#include "autopilot/SceneLookups.h"
#include "platform/Registry.h"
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
    Foresight() = default;
    explicit Foresight(const Mover& m) { watch(m); }
    // Looks at `m` from now on (the pieces' room is kept from one mover to the next).
    void watch(const Mover& m) {
        m_ = &m;
        pieces_.clear();
        pieces_.reserve(m.way.size());
        for (std::size_t i = 0; i + 1 < m.way.size(); ++i) {
            const Vec3 d = m.way[i + 1] - m.way[i];
            const float len = length(d);
            if (len < 1e-4f) continue;
            pieces_.push_back({i, len, d / len});
        }
    }
    // Mover::at: along its way at its speed, stopping at the last waypoint.
    Vec3 at(float seconds, Vec3& heading) const {
        const Mover& m = *m_;
        heading = m.forward;
        if (m.way.size() < 2) return m.position + m.velocity * seconds;
        float left = m.speed * seconds;
        for (const Piece& p : pieces_) {
            heading = p.direction;
            if (left <= p.length) return m.way[p.start] + heading * left;
            left -= p.length;
        }
        return m.way.back();
    }

    // A straight stretch in the ground plane that places `at` gives lie on, to rounding,
    // and the heading `at` gives with them.
    struct Stretch {
        Vec3 from, to, heading;
    };
    // The stretches holding every place `at` gives from 0 to `horizon` seconds: along the
    // way only the pieces reached by then. False when that cannot be told (a way driven
    // backwards, or a speed that is not a number).
    bool stretches(float horizon, std::vector<Stretch>& out) const {
        const Mover& m = *m_;
        out.clear();
        if (m.way.size() < 2) {
            out.push_back({flat(m.position), flat(m.position + m.velocity * horizon), m.forward});
            return true;
        }
        if (!(m.speed >= 0)) return false;
        if (pieces_.empty()) {
            out.push_back({flat(m.way.back()), flat(m.way.back()), m.forward});
            return true;
        }
        out.reserve(pieces_.size());
        // The same subtractions as `at`: a shorter time stops on this piece or an earlier one.
        float left = m.speed * horizon;
        for (const Piece& p : pieces_) {
            out.push_back({flat(m.way[p.start]), flat(m.way[p.start + 1]), p.direction});
            if (left <= p.length) break;
            left -= p.length;
        }
        return true;
    }

private:
    struct Piece {
        std::size_t start;
        float length;
        Vec3 direction;
    };
    const Mover* m_ = nullptr;
    std::vector<Piece> pieces_;
};

// The waypoints a runner driving at `speed` goes through next, from where it is, up to
// `wayLength` metres (its fields `waypoints`, `current` and `patrol` already looked up).
void runnerWay(const Component& runner, const FieldInfo* waypoints, const FieldInfo* current, const FieldInfo* patrolling,
               float speed, const Vec3& from, float wayLength, Polyline& way) {
    way.clear();
    if (speed <= 0) return;
    // Read in place: every runner is looked at every step.
    if (!waypoints || !waypoints->objects) return;
    const std::vector<SceneObject*>& points = waypoints->objects(runner);
    const int n = static_cast<int>(points.size());
    if (n == 0) return;
    const bool patrol = numberIn(runner, patrolling).value_or(0) != 0;
    int i = static_cast<int>(numberIn(runner, current).value_or(0));
    if (i >= n && patrol) i = 0;
    way.reserve(static_cast<std::size_t>(n) + 2);
    way.push_back(from);
    float total = 0;
    for (int k = 0; k < n + 1 && i < n && total < wayLength; ++k) {
        if (const SceneObject* w = points[static_cast<std::size_t>(i)]) {
            const Vec3 at = flat(w->position());
            total += length(at - way.back());
            way.push_back(at);
        }
        if (++i >= n && patrol) i = 0;
    }
}

}  // namespace

Vec3 Mover::at(float seconds, Vec3& heading) const { return Foresight(*this).at(seconds, heading); }

RouteAhead routeAhead(const Polyline& path, PathPosition at, float maxAhead) {
    RouteAhead out;
    routeAhead(path, at, maxAhead, out);
    return out;
}

void routeAhead(const Polyline& path, PathPosition at, float maxAhead, RouteAhead& out) {
    out.maxAhead = maxAhead;
    out.segments.clear();
    if (path.size() < 2) return;
    out.segments.reserve(path.size() - std::min(at.segment, path.size() - 1));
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

// Room left in the bounds below for the rounding of the foreseen places and of their
// distances to the route.
constexpr float kRounding = 0.01f;

// How far off the route a place of `m` can count: the driven vehicle's half width and
// margin and at most the other's half length and half width together.
float reachOf(const Mover& m, const Watch& watch) {
    return watch.halfWidth + watch.margin + m.halfLength + m.halfWidth + kRounding;
}

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.z); }

// True when both ends of `st` lie more than `limit` off the line of `s`, on one side: so
// does every place between them.
bool beyondLine(const Foresight::Stretch& st, const RouteAhead::Segment& s, double limit) {
    const double dx = s.dir.x, dz = s.dir.z, len = std::sqrt(dx * dx + dz * dz);
    const double nx = dz / len, nz = -dx / len;
    const double from = (double(st.from.x) - s.a.x) * nx + (double(st.from.z) - s.a.z) * nz;
    const double to = (double(st.to.x) - s.a.x) * nx + (double(st.to.z) - s.a.z) * nz;
    return (from > limit && to > limit) || (from < -limit && to < -limit);
}

// False when no place of `m` on `stretches` can come into the corridor beside any of the
// `near` segments of the route. On a stretch it faces one way, so how far its footprint
// reaches across each segment is known exactly; the stretch's closest approach to the
// segment lying farther off than that, no place on it counts against that segment, and a
// place counts only against the segment nearest to it. Anything not a number may.
bool mayComeInto(const Mover& m, const std::vector<Foresight::Stretch>& stretches,
                 const std::vector<RouteAhead::Segment>& near, const Watch& watch) {
    for (const Foresight::Stretch& st : stretches) {
        if (!finite(st.from) || !finite(st.to)) return true;
        const Footprint footprint(m, st.heading);
        const Vec3 lo{std::min(st.from.x, st.to.x), 0, std::min(st.from.z, st.to.z)};
        const Vec3 hi{std::max(st.from.x, st.to.x), 0, std::max(st.from.z, st.to.z)};
        for (const RouteAhead::Segment& s : near) {
            const Vec3 across{s.dir.z, 0, -s.dir.x};
            const float limit = watch.halfWidth + watch.margin + footprint.extentAlong(across) + kRounding;
            if (lo.x > s.hi.x + limit || hi.x < s.lo.x - limit || lo.z > s.hi.z + limit || hi.z < s.lo.z - limit)
                continue;
            if (beyondLine(st, s, limit)) continue;
            if (!(segmentGap(st.from, st.to, s.a, s.a + s.dir * s.len) > limit)) return true;
        }
    }
    return false;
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
    TrafficList list;
    return list.around(scene, tag, from, range, wayLength, names, worthWatching);
}

void TrafficList::clear() {
    scene_ = nullptr;
    version_ = ~0ull;
    entries_.clear();
    movers_.clear();
}

void TrafficList::gather(const Scene& scene, std::string_view tag, const RunnerNames& names) {
    scene_ = &scene;
    version_ = scene.structureVersion();
    tag_ = tag;
    names_ = names;
    entries_.clear();
    for (SceneObject* o : scene.findAllWithTag(tag)) {
        Entry e{o, o->get<RigidBody>(), o->get<BoxCollider>(), o->getByClass(names.className),
                nullptr, nullptr, nullptr, nullptr};
        if (e.runner) {
            const ClassInfo& c = e.runner->classInfo();
            e.speed = c.field(names.speed);
            e.current = c.field(names.current);
            e.patrol = c.field(names.patrol);
            e.waypoints = c.field(names.waypoints);
        }
        entries_.push_back(e);
    }
}

const std::vector<Mover>& TrafficList::around(const Scene& scene, std::string_view tag, const Vec3& from, float range,
                                              float wayLength, const RunnerNames& names,
                                              const std::function<bool(const Mover&)>& worthWatching) {
    if (&scene != scene_ || scene.structureVersion() != version_ || tag != tag_ || !(names == names_))
        gather(scene, tag, names);
    // The movers of the last call are filled in again (their ways keep their room).
    std::size_t used = 0;
    for (const Entry& e : entries_) {
        const SceneObject* o = e.object;
        if (!o->activeInHierarchy()) continue;
        const Vec3 at = o->position();
        if (length(flat(at - from)) > range) continue;
        if (used == movers_.size()) movers_.emplace_back();
        Mover& m = movers_[used];
        m.id = o->id();
        m.position = flat(at);
        m.forward = flat(o->forward());
        m.velocity = e.body ? flat(e.body->velocity) : Vec3{};
        if (e.box && !e.box->isTrigger) {
            const Vec3 s = scale(e.box->size, o->localScale());
            m.halfWidth = 0.5f * std::fabs(s.x);
            m.halfLength = 0.5f * std::fabs(s.z);
        } else {
            m.halfWidth = 1.0f;
            m.halfLength = 2.2f;
        }
        m.way.clear();
        m.speed = 0;
        const Component* runner = e.runner && e.runner->enabled() ? e.runner : nullptr;
        if (runner) m.speed = numberIn(*runner, e.speed).value_or(0);
        if (worthWatching && !worthWatching(m)) continue;
        if (runner) runnerWay(*runner, e.waypoints, e.current, e.patrol, m.speed, m.position, wayLength, m.way);
        ++used;
    }
    movers_.resize(used);
    return movers_;
}

Blocked firstBlock(const Polyline& path, PathPosition at, float front, const std::vector<Mover>& movers,
                   const Watch& watch) {
    BlockScratch scratch;
    return firstBlock(routeAhead(path, at, front + watch.lookAhead), front, movers, watch, scratch);
}

struct BlockScratch::Lists {
    std::vector<RouteAhead::Segment> near;
    std::vector<Foresight::Stretch> stretches;
    Foresight foresight;
};

BlockScratch::BlockScratch() : lists(std::make_unique<Lists>()) {}
BlockScratch::~BlockScratch() = default;

Blocked firstBlock(const RouteAhead& route, float front, const std::vector<Mover>& movers, const Watch& watch,
                   BlockScratch& scratch) {
    Blocked best;
    int samples = 0;
    const float horizon = horizonOf(watch, samples);
    std::vector<RouteAhead::Segment>& near = scratch.lists->near;
    std::vector<Foresight::Stretch>& stretches = scratch.lists->stretches;
    Foresight& foresight = scratch.lists->foresight;
    for (const Mover& m : movers) {
        // Only the segments some foreseen place may count against: a nearest point on
        // another one lies too far off to count, so the answer is the same without them.
        Vec3 lo, hi;
        foreseenBox(m, horizon, lo, hi);
        const float reach = reachOf(m, watch);
        near.clear();
        near.reserve(route.segments.size());
        for (const RouteAhead::Segment& s : route.segments)
            if (overlaps(lo, hi, s, reach)) near.push_back(s);
        if (near.empty()) continue;
        foresight.watch(m);
        if (watch.screen && foresight.stretches(horizon, stretches) && !mayComeInto(m, stretches, near, watch))
            continue;
        Blocked mine;
        float firstSeconds = -1, firstAhead = 0;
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
