#pragma once
// Colliders: a box, sphere or capsule around the object. The component's enabled flag is
// the collider's. A trigger reports overlaps instead of colliding. A collider with no
// rigid body on itself or an ancestor is static; otherwise it is part of that body.
#include "platform/Component.h"
#include "platform/Math.h"

namespace hw {

class Collider : public Component {
public:
    Vec3 center{};
    bool isTrigger = false;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  ///< end to end, caps included
    int direction = 1;    ///< axis: 0 x, 1 y, 2 z
};

}  // namespace hw
