/*
 * Instantiates a template at the marker object's current pose on each contact tagged "faid"; both
 * references must be set, or the contact is only logged.
 */
#include "missions/firstAID.h"

#include "missions/AuthoredRefs.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace hw {

void firstAID::onTriggerEnter(SceneObject& other) {
    if (other.tag() != "faid") return;
    if (!InsBox || firstAidBox.empty()) {
        // Names one field only: with both unset, InsBox is reported.
        logMissing(*this, InsBox ? "firstAidBox" : "InsBox");
        return;
    }
    runtime().instantiate(firstAidBox, InsBox->position(), InsBox->rotation());
}

HW_REGISTER(firstAID, "firstAID") {
    c.field("firstAidBox", &firstAID::firstAidBox).field("InsBox", &firstAID::InsBox);
}

}  // namespace hw
