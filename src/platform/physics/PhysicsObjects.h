#pragma once
// The active objects that carry colliders or a rigid body, in scene order, each with the
// body its solid colliders join. Brought up to date when the scene's structure changes
// (objects created, destroyed, activated or deactivated, components added or enabled),
// so a physics step visits these objects instead of every component of every object.
// A change that leaves them as they were (a HUD marker shown or hidden) does not count
// as a new gathering: the physics world has nothing to bring in line.
//
// The scene is walked again only when the physics components themselves changed: the
// scene's lists of rigid bodies, colliders and vehicle controllers, with whether each one's
// object is active, differ from the last walk's. Other structure changes (a marker shown,
// a passenger's model swapped) cost a read of those lists.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/SceneObject.h"

namespace hw {

class Collider;
class Component;
class RigidBody;
class Scene;
class VehicleController;

class PhysicsObjects {
public:
    struct Entry {
        SceneObject* object;
        RigidBody* body;  ///< the object's own rigid body, or nullptr
        VehicleController* vehicle;  ///< the vehicle controller beside that body, or nullptr
        /// The body this object's solid colliders join, counted in scene order over the
        /// entries with a body of their own (itself or the nearest ancestor); -1: none.
        int bodyIndex;
        /// The object's colliders, enabled or not, with their component index.
        std::vector<std::pair<Collider*, std::size_t>> colliders;
        bool operator==(const Entry&) const = default;
    };

    /// The entries for `scene` as its structure is now.
    const std::vector<Entry>& of(const Scene& scene);
    /// Forgets the scene (it is being discarded or replaced).
    void reset();
    /// Rises each time the entries, or their colliders' being on or off or triggers, change.
    std::uint64_t generation() const { return generation_; }

private:
    // A physics component as the last walk found it: its object's id (a component made
    // after another was destroyed may take its memory) and whether that object was active.
    struct Seen {
        const Component* component;
        ObjectId object;
        bool active;
        bool operator==(const Seen&) const = default;
    };
    void gather(SceneObject& o, int bodyIndex, int& bodies, std::vector<Entry>& out, std::size_t& count);
    void look(const Scene& scene, std::vector<Seen>& out) const;

    const Scene* scene_ = nullptr;
    std::uint64_t version_ = 0;
    std::uint64_t generation_ = 0;
    std::vector<Entry> entries_;
    std::vector<Entry> gathered_;  // the last walk's entries (its first `count`), kept for their room
    std::vector<Seen> walked_, now_;
    // What the entries do not hold but a physics world reads from them: each object's id
    // (a new object may take a destroyed one's memory) and each collider's on/off and
    // trigger flags.
    std::vector<std::uint64_t> state_, nextState_;
};

}  // namespace hw
