/*
 * Sets the animator's "isIdle" parameter to true on contact with an object tagged "idle". Repeated
 * contacts write the same value again, and an unwired animator is reported through logMissing
 * instead.
 */
#include "missions/ChangeCharAnimation.h"

#include "missions/AuthoredRefs.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/anim/Animator.h"

namespace hw {

void ChangeCharAnimation::onTriggerEnter(SceneObject& other) {
    if (other.tag() != "idle") return;
    if (transAnimator)
        transAnimator->setBool("isIdle", true);
    else
        logMissing(*this, "transAnimator");
}

HW_REGISTER(ChangeCharAnimation, "ChangeCharAnimation") {
    c.field("transAnimator", &ChangeCharAnimation::transAnimator);
}

}  // namespace hw
