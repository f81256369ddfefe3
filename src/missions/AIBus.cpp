/*
 * Freezes the bus named by BusAI when a collider tagged "complete" enters the trigger; an unset
 * bus or one without a rigid body is logged instead.
 */
#include "missions/AIBus.h"

#include "missions/AuthoredRefs.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/physics/RigidBody.h"

namespace hw {

void AIBus::onTriggerEnter(SceneObject& other) {
    if (other.tag() != "complete") return;
    RigidBody* body = BusAI ? BusAI->get<RigidBody>() : nullptr;
    if (body)
        body->setKinematic(true);
    else
        logMissing(*this, "the rigid body of BusAI");
}

HW_REGISTER(AIBus, "AIBus") { c.field("BusAI", &AIBus::BusAI); }

}  // namespace hw
