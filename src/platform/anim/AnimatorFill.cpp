/*
 * Copies the neighbouring Animator's normalized time into the Image's fill amount on each update;
 * while that Animator is inactive, the last fill stays.
 */
#include "platform/anim/AnimatorFill.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"

namespace hw {

void AnimatorFill::update() {
    auto* animator = object().get<Animator>();
    auto* image = object().get<Image>();
    if (!animator || !image || !animator->isActiveAndEnabled()) return;
    image->fillAmount = animator->normalizedTime();
}

HW_REGISTER(AnimatorFill, "AnimatorFill") {}

}  // namespace hw
