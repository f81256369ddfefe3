/*
 * Ties each concrete collider class and its fields to names in the Registry, where PhysicsObjects
 * looks the classes up by type and passes over one it does not find.
 */
#include "platform/physics/Colliders.h"

#include "platform/Registry.h"

namespace hw {

HW_REGISTER(BoxCollider, "BoxCollider") {
    // `center` and `isTrigger` are inherited from Collider, which is not registered here, so each
    // shape lists them itself.
    c.field("center", &BoxCollider::center).field("isTrigger", &BoxCollider::isTrigger).field("size", &BoxCollider::size);
}

HW_REGISTER(SphereCollider, "SphereCollider") {
    c.field("center", &SphereCollider::center)
        .field("isTrigger", &SphereCollider::isTrigger)
        .field("radius", &SphereCollider::radius);
}

HW_REGISTER(CapsuleCollider, "CapsuleCollider") {
    c.field("center", &CapsuleCollider::center)
        .field("isTrigger", &CapsuleCollider::isTrigger)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

}  // namespace hw
