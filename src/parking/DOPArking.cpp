/*
 * Reacts when a collider's object tagged exactly "Player" enters: it asks for its own object to be
 * destroyed, disables its box collider and activates parkingObj entry 0.
 */
#include "parking/DOPArking.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"
#include "transport/SceneSwitches.h"

namespace hw {

void DOPArking::onTriggerEnter(SceneObject& other) {
    if (other.tag() != "Player") return;
    runtime().destroy(object());
    switches::setEnabled<BoxCollider>(&object(), false);
    switches::setActive(switches::entry(parkingObj, 0), true);
}

HW_REGISTER(DOPArking, "DOPArking") { c.field("parkingObj", &DOPArking::parkingObj); }

}  // namespace hw
