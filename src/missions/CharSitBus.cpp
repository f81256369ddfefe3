/*
 * Ends a passenger's walk in one of three ways, chosen by the tag of what it touches. The contact
 * handler only starts a named sequence, and each sequence opens with wait(0), so the object is
 * changed after the handler has returned and not from inside it. awake looks the clip animation up
 * once, and idles relies on that pointer.
 */
#include "missions/CharSitBus.h"

#include "missions/AuthoredRefs.h"
#include "missions/BezierMover.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/anim/ClipAnimation.h"

namespace hw {

void CharSitBus::awake() { transAnim_ = object().get<ClipAnimation>(); }

void CharSitBus::onTriggerEnter(SceneObject& other) {
    if (other.tag() == "sit") startSequence("DesChars", DesChars());
    if (other.tag() == "des") startSequence("DesChar", DesChar());
    if (other.tag() == "idle") startSequence("idles", idles());
}

Sequence CharSitBus::DesChars() {
    co_await wait(0);
    // Deactivating stops this sequence only at its next wait: the swap completes.
    object().setActive(false);
    if (SceneObject* seated = switches::entry(sitCharlvl5, 0))
        seated->setActive(true);
    else
        logMissing(*this, "sitCharlvl5[0]");
}

Sequence CharSitBus::DesChar() {
    co_await wait(0);
    object().setActive(false);
}

Sequence CharSitBus::idles() {
    co_await wait(0);
    // Animation and walker are handled separately: a passenger without a clip animation is still
    // stopped.
    if (transAnim_)
        transAnim_->crossFade("IDLE");
    else
        logMissing(*this, "the clip animation of this passenger");
    if (auto* walker = object().get<BezierMover>())
        walker->setEnabled(false);
    else
        logMissing(*this, "the path walker of this passenger");
}

HW_REGISTER(CharSitBus, "CharSitBus") { c.field("sitCharlvl5", &CharSitBus::sitCharlvl5); }

}  // namespace hw
