/*
 * Writes one log line when an object tagged "Player" enters the trigger, and changes nothing else.
 */
#include "missions/winObjDes.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace hw {

void winObjDes::onTriggerEnter(SceneObject& other) {
    if (other.tag() == "Player") runtime().log().line("trigggere");
}

HW_REGISTER(winObjDes, "winObjDes") {}

}  // namespace hw
