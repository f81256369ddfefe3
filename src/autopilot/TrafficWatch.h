#pragma once
// What a careful driver watches on the road ahead: the vehicles of the scene (objects
// tagged as traffic, standing or moving on their rigid bodies), where each one is and
// where it will be over the next seconds if it keeps its velocity, and how much of the
// route ahead is clear of them. The autopilot slows so it can stop short of the first
// place a vehicle is, or is about to be, on its way.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "autopilot/PathGeometry.h"
#include "platform/SceneObject.h"

namespace hw {
class BoxCollider;
class Component;
class RigidBody;
class Scene;
struct FieldInfo;
}  // namespace hw

namespace hw::autopilot {

/// A vehicle seen on the road: the centre and velocity in the ground plane, its heading
/// and half its width and length, and the way it is going when that can be seen.
struct Mover {
    ObjectId id = 0;
    Vec3 position{};
    Vec3 velocity{};
    Vec3 forward{0, 0, 1};
    float halfWidth = 1.0f;
    float halfLength = 1.0f;
    /// The road it follows from `position` on (its waypoints ahead), driven at `speed`;
    /// empty: it keeps its velocity.
    Polyline way;
    float speed = 0;

    /// Where it is `seconds` from now, and which way it faces there.
    Vec3 at(float seconds, Vec3& heading) const;
};

/// The names through which a waypoint runner is read: where it is heading and how fast,
/// as the driver sees it follow the road (never where the driver is going).
struct RunnerNames {
    std::string className = "CharacterWaypoint";
    std::string waypoints = "waypooints";
    std::string current = "curwayPoint";
    std::string speed = "Speed";
    std::string patrol = "doPatrol";
    bool operator==(const RunnerNames&) const = default;
};

/// Active objects tagged `tag` within `range` of `from`, in scene order; their size from
/// a box collider on them (else a small car's), their velocity from their rigid body, and
/// for waypoint runners the waypoints they still drive through within `wayLength` metres.
/// When `worthWatching` is given, it sees each one before its waypoints are read (place,
/// velocity, size and speed known) and leaves it out by answering false.
std::vector<Mover> vehiclesAround(const Scene& scene, std::string_view tag, const Vec3& from, float range,
                                  float wayLength = 80.0f, const RunnerNames& names = {},
                                  const std::function<bool(const Mover&)>& worthWatching = {});

/// vehiclesAround for a watch that looks every step: the tagged objects, their rigid
/// bodies, box colliders and waypoint runners (with the runners' fields) are kept, and
/// looked for again only when the scene's structure changes (an object made, destroyed,
/// switched on or off or retagged, a component added) or another scene, tag or runner
/// naming is asked for. What can change without that (places, velocities, sizes, the
/// runners' speeds, waypoints and whether they are on) is read at every call.
class TrafficList {
public:
    /// What vehiclesAround answers, in a list kept for the next call.
    const std::vector<Mover>& around(const Scene& scene, std::string_view tag, const Vec3& from, float range,
                                     float wayLength = 80.0f, const RunnerNames& names = {},
                                     const std::function<bool(const Mover&)>& worthWatching = {});
    /// Forgets the objects kept (their scene is going).
    void clear();

private:
    struct Entry {
        const SceneObject* object;
        const RigidBody* body;
        const BoxCollider* box;
        const Component* runner;  ///< on or off: that is read at every call
        const FieldInfo *speed, *current, *patrol, *waypoints;
    };
    void gather(const Scene& scene, std::string_view tag, const RunnerNames& names);

    const Scene* scene_ = nullptr;
    std::uint64_t version_ = ~0ull;
    std::string tag_;
    RunnerNames names_;
    std::vector<Entry> entries_;
    std::vector<Mover> movers_;
};

struct Watch {
    float halfWidth = 1.25f;   ///< half the width of the driven vehicle
    float margin = 0.6f;       ///< room kept to the side of it
    float lookAhead = 60.0f;   ///< metres of route looked at
    float horizon = 6.0f;      ///< seconds of another vehicle's motion foreseen
    float sampleStep = 0.25f;  ///< seconds between the foreseen positions
    float length = 10.0f;      ///< length of the driven vehicle
    float speed = 0;           ///< its speed now, m/s
    float passMargin = 1.5f;   ///< seconds it must be clear of a place before another gets there
    /// Leave out, before foreseeing its places one by one, a vehicle whose way over the
    /// horizon provably never comes into the corridor (off only to compare answers).
    bool screen = true;
};

/// The stretch of a route looked at: its segments in the ground plane from `at` on, up
/// to `maxAhead` metres, each with the metres along at which it starts and its box.
struct RouteAhead {
    struct Segment {
        Vec3 a, dir;
        float len, start;
        Vec3 lo, hi;
    };
    std::vector<Segment> segments;
    float maxAhead = 0;
};
RouteAhead routeAhead(const Polyline& path, PathPosition at, float maxAhead);
/// The same into `out`, whose room is kept (for a watch that looks every step).
void routeAhead(const Polyline& path, PathPosition at, float maxAhead, RouteAhead& out);

/// False when no place `m` is foreseen at within the watch's horizon comes near enough
/// to the route to count: such a vehicle never blocks, whatever firstBlock finds.
bool mayBlock(const Mover& m, const RouteAhead& route, const Watch& watch);

struct Blocked {
    float distance = std::numeric_limits<float>::infinity();  ///< metres ahead of the front
    ObjectId by = 0;
    bool clear() const { return by == 0; }
};

/// The nearest place along `path` ahead of the driven vehicle's front (at `front` metres
/// ahead of `at`) where one of `movers`, now or within the horizon, lies within the
/// vehicle's corridor. Places that lie already behind the front are not counted, but a
/// vehicle in the corridor right at the front (less than 2 m behind it) blocks at 0. A
/// vehicle that comes into the corridor only after the driven one, going on at its speed,
/// will have passed that place (with the pass margin to spare) does not block.
Blocked firstBlock(const Polyline& path, PathPosition at, float front, const std::vector<Mover>& movers,
                   const Watch& watch);
/// The room firstBlock works in for each mover it looks at, kept by a watch that looks
/// every step so that it is not taken and given back at every call (nothing in it is
/// read from one call to the next).
class BlockScratch {
public:
    BlockScratch();
    ~BlockScratch();
    BlockScratch(const BlockScratch&) = delete;
    BlockScratch& operator=(const BlockScratch&) = delete;
    struct Lists;
    std::unique_ptr<Lists> lists;
};
/// firstBlock on the stretch `route` already taken from the path (`front` + the watch's
/// look-ahead metres long), working in `scratch`.
Blocked firstBlock(const RouteAhead& route, float front, const std::vector<Mover>& movers, const Watch& watch,
                   BlockScratch& scratch);

}  // namespace hw::autopilot
