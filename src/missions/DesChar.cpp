/*
 * Destroys its own object after contact with a bus. The handler only starts a sequence, whose
 * wait(0) keeps the destruction out of the contact callback.
 */
#include "missions/DesChar.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace hw {

bool DesChar::isBus(const SceneObject& other) {
    // The tag decides first, so a vehicle tagged "Player" counts whatever its name.
    if (other.tag() == "Player") return true;
    const std::string& n = other.name();
    return n == "BUS" || n == "BUS1" || n == "BUS2";
}

void DesChar::onTriggerEnter(SceneObject& other) {
    if (isBus(other)) startSequence("DesChars", DesChars());
}

Sequence DesChar::DesChars() {
    co_await wait(0);
    runtime().destroy(object());
}

HW_REGISTER(DesChar, "DesChar") {}

}  // namespace hw
