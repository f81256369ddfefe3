#pragma once
// The physics world behind rigid bodies, colliders and wheel colliders. It steps with a
// fixed length and reports contacts as events collected after the step; the runtime
// hands them to the components of both objects.
#include <memory>
#include <optional>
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

struct RayHit {
    Vec3 point;
    ObjectId object = 0;  ///< the collider's object
};

class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;
    /// The first static solid collider (no trigger, no body) on the segment from `from`
    /// to `to`, as of the last step; nullopt when the way is clear.
    virtual std::optional<RayHit> raycastStatic(const Vec3& /*from*/, const Vec3& /*to*/) const { return std::nullopt; }
    /// One step of `dt` game seconds; appends this step's contacts to `out`.
    virtual void step(Scene& scene, float dt, std::vector<ContactEvent>& out) = 0;
    /// A scene has been loaded and activated: the world may place its colliders now, so
    /// the first step costs no more than any other.
    virtual void sceneLoaded(Scene& /*scene*/) {}
    /// The scene is about to be discarded.
    virtual void sceneUnloading(Scene& /*scene*/) {}
};

}  // namespace hw

namespace hw {
/// The world every runtime uses unless told otherwise (Bullet, headless or not).
std::unique_ptr<PhysicsWorld> makeDefaultPhysicsWorld();
}  // namespace hw
