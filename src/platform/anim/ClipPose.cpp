/*
 * Turns the progress of a clip on the same object into a local offset and turn. start() stores the
 * rest pose, and lateUpdate() works out each frame's pose from it afresh, so nothing accumulates
 * from frame to frame.
 */
#include "platform/anim/ClipPose.h"

#include <algorithm>

#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/anim/ClipAnimation.h"

namespace hw {

void ClipPose::start() {
    rest_ = object().localPosition();
    restTurn_ = object().localRotation();
}

float ClipPose::amountAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    const float r = std::clamp(ramp, 0.0f, 0.5f);
    // Without a ramp the pose jumps to full strictly between the ends; this also avoids dividing
    // by 0 below.
    if (r <= 0) return t > 0 && t < 1 ? 1.0f : 0.0f;
    // The distance to the nearer end drives both ramps: with ramp 0.2, t = 0.1 and t = 0.9 both
    // give 0.5, and t = 0.5 gives 2.5, cut to 1.
    return std::clamp(std::min(t, 1 - t) / r, 0.0f, 1.0f);
}

void ClipPose::lateUpdate() {
    auto* anim = object().get<ClipAnimation>();
    if (!anim) return;
    const std::string& name = clip.empty() ? anim->defaultClip : clip;
    // isPlaying() holds only for the current clip, so a clip that is fading out already counts as
    // at rest.
    const float amount = anim->isPlaying(name) ? amountAt(anim->normalizedTime(name)) : 0.0f;
    const Vec3 target = rest_ + offset * amount;
    if (!(object().localPosition() == target)) object().setLocalPosition(target);
    // Without a turn the rotation is never written, which leaves it free for other code to set.
    if (turn == Vec3{}) return;
    const Quat turned = (restTurn_ * Quat::euler(turn * amount)).normalized();
    if (!(object().localRotation() == turned)) object().setLocalRotation(turned);
}

HW_REGISTER(ClipPose, "ClipPose") {
    c.field("clip", &ClipPose::clip).field("offset", &ClipPose::offset).field("turn", &ClipPose::turn)
        .field("ramp", &ClipPose::ramp);
}

}  // namespace hw
