/*
 * Passes the player's entry to and exit from the trigger on to the animator as one bool.
 */
#include "world/barrierUpDown.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/anim/Animator.h"

namespace hw {

void barrierUpDown::onTriggerEnter(SceneObject& other) {
    if (other.tag() != "Player") return;
    runtime().log().line("PlayerSignal");
    signal(true);
}

void barrierUpDown::onTriggerExit(SceneObject& other) {
    if (other.tag() == "Player") signal(false);
}

void barrierUpDown::signal(bool on) {
    // The animator is looked up at each signal; an object without one ignores it.
    if (Animator* anim = object().get<Animator>()) anim->setBool("signalon", on);
}

HW_REGISTER(barrierUpDown, "barrierUpDown") {}

}  // namespace hw
