#pragma once
// The active objects that carry colliders or a rigid body, in scene order, each with the
// body its solid colliders join. Gathered again only when the scene's structure changes
// (objects created, destroyed, activated or deactivated, components added or enabled),
// so a physics step visits these objects instead of every component of every object.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace hw {

class Collider;
class RigidBody;
class Scene;
class SceneObject;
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
    };

    /// The entries for `scene` as its structure is now.
    const std::vector<Entry>& of(const Scene& scene);
    /// Forgets the scene (it is being discarded or replaced).
    void reset();
    /// Rises each time the entries are gathered again.
    std::uint64_t generation() const { return generation_; }

private:
    void gather(SceneObject& o, int bodyIndex, int& bodies);

    const Scene* scene_ = nullptr;
    std::uint64_t version_ = 0;
    std::uint64_t generation_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace hw
