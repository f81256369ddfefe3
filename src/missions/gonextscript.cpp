/*
 * Moves a level from its first part to its second in two steps. The contact shows the new part and
 * the panel, makes the vehicle kinematic and schedules delayinsecondpart, which later releases the
 * vehicle and removes the old part. The vehicle's object id is what the first step leaves for the
 * second.
 */
#include "missions/gonextscript.h"

#include "missions/AuthoredRefs.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/physics/RigidBody.h"

namespace hw {

void gonextscript::onTriggerEnter(SceneObject& other) {
    if (other.tag() != "Player") return;
    setActive(partsecond, true, "partsecond");
    playerobject_ = other.id();
    setHeld(other, true);
    setActive(parkingpannel, true, "parkingpannel");
    // Called by name, so this string must match the op registered at the end.
    invoke("delayinsecondpart", kHoldSeconds);
}

void gonextscript::delayinsecondpart() {
    // A vehicle destroyed during the hold is skipped; the parts and the panel are still switched.
    if (SceneObject* vehicle = playerobject()) setHeld(*vehicle, false);
    setActive(parnet, false, "parnet");
    setActive(parkingpannel, false, "parkingpannel");
}

SceneObject* gonextscript::playerobject() const {
    // Id 0 means no contact yet, and the scene is not searched.
    return playerobject_ ? object().scene().find(playerobject_) : nullptr;
}

void gonextscript::setHeld(SceneObject& vehicle, bool held) {
    // The body may sit on an ancestor of the collider that touched the trigger.
    if (SceneObject* body = rigidBodyOwner(vehicle))
        body->get<RigidBody>()->setKinematic(held);
    else
        logMissing(*this, "the rigid body of " + vehicle.path());
}

void gonextscript::setActive(SceneObject* part, bool active, const char* field) {
    if (part)
        part->setActive(active);
    else
        logMissing(*this, field);
}

HW_REGISTER(gonextscript, "gonextscript") {
    c.field("partsecond", &gonextscript::partsecond)
        .field("parnet", &gonextscript::parnet)
        .field("parkingpannel", &gonextscript::parkingpannel)
        .op("delayinsecondpart", &gonextscript::delayinsecondpart);
}

}  // namespace hw
