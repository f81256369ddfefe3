#pragma once
// A rigid body: mass, kinematic flag, motion constraints (freeze all or none), velocity.
// The physics world reads and writes it; contacts of colliders on child objects are
// also delivered to the body's own object.
#include "platform/Component.h"
#include "platform/Math.h"

namespace hw {

enum class Constraints { None, FreezeAll };

class RigidBody : public Component {
public:
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    bool freezeAll = false;  ///< constraints: freeze all (true) or none
    Vec3 velocity{};
    Vec3 angularVelocity{};  ///< degrees per second
    float drag = 0.0f;
    float angularDrag = 0.05f;

    void setKinematic(bool k) { isKinematic = k; }
    Constraints constraints() const { return freezeAll ? Constraints::FreezeAll : Constraints::None; }
    void setConstraints(Constraints c) { freezeAll = c == Constraints::FreezeAll; }
    /// Force in newtons, applied over the next physics step.
    void addForce(const Vec3& force) { pendingForce += force; }

    Vec3 pendingForce{};
    /// Kept by the physics world; 0 when no body exists yet.
    void* backendHandle = nullptr;
};

/// The object whose rigid body owns colliders on `object`: the nearest ancestor-or-self
/// with a RigidBody, or nullptr.
SceneObject* rigidBodyOwner(SceneObject& object);

}  // namespace hw
