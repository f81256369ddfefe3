/*
 * Entering and leaving share one helper that differs only in the flag; volumes with another tag or
 * without children are left alone.
 */
#include "transport/heliSound.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace hw {

namespace {

void setHeliSound(SceneObject& volume, bool on) {
    if (volume.tag() != "heli" || volume.children().empty()) return;
    volume.children().front()->setActive(on);
}

}  // namespace

void heliSound::onTriggerEnter(SceneObject& other) { setHeliSound(other, true); }

void heliSound::onTriggerExit(SceneObject& other) { setHeliSound(other, false); }

HW_REGISTER(heliSound, "heliSound") {}

}  // namespace hw
