/*
 * Ties a door animation to a path walker by polling: each update starts a short AnimPlay sequence,
 * which decides for itself, after its wait, whether to play the clip.
 */
#include "missions/doorlvl2ndAnim.h"

#include "missions/AuthoredRefs.h"
#include "missions/BezierMover.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/anim/ClipAnimation.h"

namespace hw {

void doorlvl2ndAnim::update() { startSequence("AnimPlay", AnimPlay()); }

Sequence doorlvl2ndAnim::AnimPlay() {
    co_await wait(0);
    const auto* walker = object().get<BezierMover>();
    // Tested after the wait, so a walker disabled in the meantime no longer plays the door.
    if (!walker || !walker->enabled()) co_return;
    if (DOAnim) {
        DOAnim->play();
    } else if (!faultLogged_) {
        // Asked every frame: say it once.
        faultLogged_ = true;
        logMissing(*this, "DOAnim");
    }
}

HW_REGISTER(doorlvl2ndAnim, "doorlvl2ndAnim") { c.field("DOAnim", &doorlvl2ndAnim::DOAnim); }

}  // namespace hw
