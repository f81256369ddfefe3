/*
 * Slides a UI rectangle between two offsets. start() records the resting offset that update()
 * blends from, so it has to run first. Progress itself moves linearly and is eased only for
 * placing, so a reversal midway carries on from the current spot.
 */
#include "platform/anim/AnimatorSlide.h"

#include <algorithm>

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/anim/Animator.h"
#include "platform/ui/UiRect.h"

namespace hw {

void AnimatorSlide::start() {
    if (auto* rect = object().get<UiRect>()) rest_ = rect->offset;
}

void AnimatorSlide::update() {
    auto* animator = object().get<Animator>();
    auto* rect = object().get<UiRect>();
    if (!animator || !rect) return;
    const float target = animator->currentState() == state ? 1.0f : 0.0f;
    const float step = duration > 0 ? runtime().deltaTime() / duration : 1.0f;
    progress_ = target > progress_ ? std::min(target, progress_ + step) : std::max(target, progress_ - step);
    // Progress 0.25 gives about 0.16, while 0, 0.5 and 1 map to themselves.
    const float t = progress_ * progress_ * (3 - 2 * progress_);  // ease in and out
    rect->offset = rest_ + (shownOffset - rest_) * t;
}

HW_REGISTER(AnimatorSlide, "AnimatorSlide") {
    c.field("state", &AnimatorSlide::state)
        .field("shownOffset", &AnimatorSlide::shownOffset)
        .field("duration", &AnimatorSlide::duration);
}

}  // namespace hw
