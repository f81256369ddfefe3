#include "platform/render/FollowCamera.h"

#include <cmath>

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace hw {

Vec3 FollowCamera::desiredPosition() const {
    if (!target) return object().position();
    Vec3 forward = target->forward();
    forward.y = 0;
    forward = normalize(forward);
    if (length(forward) == 0) forward = {0, 0, 1};  // looking straight up or down
    return target->position() - forward * distance + Vec3{0, height, 0};
}

void FollowCamera::place(const Vec3& position) {
    object().setPosition(position);
    object().lookAt(target->position() + Vec3{0, lookHeight, 0});
}

void FollowCamera::snap() {
    if (!target) return;
    following_ = target;
    place(desiredPosition());
}

void FollowCamera::lateUpdate() {
    if (!target) return;
    if (following_ != target || smoothing <= 0) {
        snap();
        return;
    }
    float t = 1 - std::exp(-smoothing * runtime().deltaTime());
    place(lerp(object().position(), desiredPosition(), t));
}

HW_REGISTER(FollowCamera, "FollowCamera") {
    c.field("target", &FollowCamera::target)
        .field("distance", &FollowCamera::distance)
        .field("height", &FollowCamera::height)
        .field("lookHeight", &FollowCamera::lookHeight)
        .field("smoothing", &FollowCamera::smoothing)
        .op("snap", &FollowCamera::snap);
}

}  // namespace hw
