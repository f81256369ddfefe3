/*
 * Looks up the body that owns an object's colliders by climbing the parent chain, and registers
 * the body's fields by name.
 */
#include "platform/physics/RigidBody.h"

#include "platform/SceneObject.h"

namespace hw {

SceneObject* rigidBodyOwner(SceneObject& object) {
    // Starts at the object itself, so its own body wins over a parent's.
    for (SceneObject* o = &object; o; o = o->parent())
        if (o->get<RigidBody>()) return o;
    return nullptr;
}

HW_REGISTER(RigidBody, "RigidBody") {
    c.field("mass", &RigidBody::mass)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("useGravity", &RigidBody::useGravity)
        .field("velocity", &RigidBody::velocity)
        .field("drag", &RigidBody::drag)
        .field("angularDrag", &RigidBody::angularDrag)
        .field("freezeAll", &RigidBody::freezeAll);
}

}  // namespace hw
