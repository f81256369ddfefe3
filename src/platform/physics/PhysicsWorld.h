#pragma once
// The physics world behind rigid bodies, colliders and wheel colliders. It steps with a
// fixed length and reports contacts as events collected after the step; the runtime
// hands them to the components of both objects.
#include <memory>
#include <vector>

#include "platform/SceneObject.h"

namespace hw {

class Scene;

enum class ContactKind { Enter, Stay, Exit, Collide };

struct ContactEvent {
    ContactKind kind;
    ObjectId a;  ///< object of the first collider
    ObjectId b;  ///< object of the second collider
};

class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;
    /// One step of `dt` game seconds; appends this step's contacts to `out`.
    virtual void step(Scene& scene, float dt, std::vector<ContactEvent>& out) = 0;
    /// The scene is about to be discarded.
    virtual void sceneUnloading(Scene& /*scene*/) {}
};

}  // namespace hw

namespace hw {
/// The world every runtime uses unless told otherwise (Bullet, headless or not).
std::unique_ptr<PhysicsWorld> makeDefaultPhysicsWorld();
}  // namespace hw
