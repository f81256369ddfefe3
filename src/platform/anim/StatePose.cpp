/*
 * Turns an object towards or away from an extra rotation, depending on whether the animator is in
 * the named state. amount_ carries the progress between frames, and the rotation is always built
 * from the rest stored by start().
 */
#include "platform/anim/StatePose.h"

#include <algorithm>

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/anim/Animator.h"

namespace hw {

void StatePose::start() { rest_ = object().localRotation(); }

void StatePose::lateUpdate() {
    if (!animator) return;
    const float towards = animator->currentState() == state ? 1.0f : 0.0f;
    // With a duration of 2 s and a frame of 0.5 s the step is 0.25; a duration of 0 or less covers
    // the whole way in one frame.
    const float step = duration > 0 ? runtime().deltaTime() / duration : 1.0f;
    const float next = towards > amount_ ? std::min(towards, amount_ + step) : std::max(towards, amount_ - step);
    // Once the pose has arrived the rotation is no longer written.
    if (next == amount_) return;
    amount_ = next;
    object().setLocalRotation(rest_ * Quat::euler(angles * amount_));
}

HW_REGISTER(StatePose, "StatePose") {
    c.field("animator", &StatePose::animator)
        .field("state", &StatePose::state)
        .field("angles", &StatePose::angles)
        .field("duration", &StatePose::duration);
}

}  // namespace hw
