/*
 * Destroys each object tagged "armyman" that enters the trigger; the component registers no
 * fields.
 */
#include "missions/ArmyLoad.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace hw {

void ArmyLoad::onTriggerEnter(SceneObject& other) {
    if (other.tag() == "armyman") runtime().destroy(other);
}

HW_REGISTER(ArmyLoad, "ArmyLoad") {}

}  // namespace hw
