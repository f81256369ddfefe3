/*
 * Moves the object round its target by a small rotation of its offset at each physics step, which
 * keeps the orbit's radius.
 */
#include "world/RotateAround.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace hw {

Vec3 RotateAround::RotatePointAroundPivot(const Vec3& point, const Vec3& pivot, const Quat& angle) {
    return pivot + angle * (point - pivot);
}

void RotateAround::fixedUpdate() {
    axis = Quat::axisAngle({0, 1, 0}, speed * runtime().deltaTime());
    if (!targetTransform) return;  // nothing to orbit: an authoring fault
    const Vec3 pivot = targetTransform->position();
    // The move comes before the look, so the object faces the pivot from its new place.
    object().setPosition(RotatePointAroundPivot(object().position(), pivot, axis));
    object().lookAt(pivot);
}

HW_REGISTER(RotateAround, "RotateAround") {
    c.field("speed", &RotateAround::speed).field("targetTransform", &RotateAround::targetTransform);
}

}  // namespace hw
