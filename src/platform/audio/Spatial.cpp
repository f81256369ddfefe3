/*
 * Turns a camera into a listener pose, world points into that pose's frame, and distances into
 * gains between 0 and 1.
 */
#include "platform/audio/Spatial.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/render/Camera.h"

namespace hw {

float distanceGain(float distance, float minDistance, float maxDistance) {
    minDistance = std::max(minDistance, 0.01f);
    if (distance <= minDistance) return 1;
    if (distance >= maxDistance) return 0;
    const float fade = maxDistance > minDistance ? (maxDistance - distance) / (maxDistance - minDistance) : 0;
    // With minDistance 2 and maxDistance 10, distance 4 gives 2 / 4 * 6 / 8 = 0.375.
    return minDistance / distance * fade;
}

Vec3 listenerSpace(const AudioListener& listener, const Vec3& world) {
    return listener.rotation.inverse() * (world - listener.position);
}

AudioListener listenerAt(const Camera* camera) {
    if (!camera) return {};
    return {camera->object().position(), camera->object().rotation(), true};
}

}  // namespace hw
