#include "world/CharacterWaypoint.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/physics/RigidBody.h"

namespace hw {

void CharacterWaypoint::update() {
    SceneObject& self = object();
    RigidBody* body = body_.on(self);
    const Vec3 current = body ? body->velocity : Velocity;
    const Vec3 here = self.position();  // nothing below moves it
    if (curwayPoint >= 0 && curwayPoint < static_cast<int>(waypooints.size())) {
        const SceneObject* point = waypooints[static_cast<std::size_t>(curwayPoint)];
        if (point) Target = point->position();  // an empty entry: keep heading for the last
        MoveDirection = Target - here;
        Velocity = current;
        const float d = length(MoveDirection);
        if (d < kReach)
            ++curwayPoint;
        else
            Velocity = (d > 0.00001f ? MoveDirection / d : Vec3{}) * Speed;
    } else if (doPatrol) {
        curwayPoint = 0;
    } else {
        Velocity = {};
    }
    if (body) body->velocity = Velocity;
    // As SceneObject::lookAt, with the rotation kept while the line of sight is the same
    // to the bit (signs of zero included: they turn the look half round).
    const Vec3 along = Target - here;
    if (dot(along, along) < 1e-12f) return;
    if (!hasLooked_ || !sameBits(along, lookedAlong_)) {
        looked_ = Quat::lookRotation(along);
        lookedAlong_ = along;
        hasLooked_ = true;
    }
    self.setRotation(looked_);
}

HW_REGISTER(CharacterWaypoint, "CharacterWaypoint") {
    c.field("waypooints", &CharacterWaypoint::waypooints)
        .field("Speed", &CharacterWaypoint::Speed)
        .field("curwayPoint", &CharacterWaypoint::curwayPoint)
        .field("Target", &CharacterWaypoint::Target)
        .field("MoveDirection", &CharacterWaypoint::MoveDirection)
        .field("Velocity", &CharacterWaypoint::Velocity)
        .field("doPatrol", &CharacterWaypoint::doPatrol);
}

}  // namespace hw
