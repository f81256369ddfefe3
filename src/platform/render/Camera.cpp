#include "platform/render/Camera.h"

#include "platform/Registry.h"
#include "platform/Scene.h"

namespace hw {

namespace {
void collect(SceneObject& o, Camera*& best) {
    if (!o.activeSelf()) return;
    for (auto* cam : o.getAll<Camera>())
        if (cam->enabled() && (!best || cam->depth > best->depth)) best = cam;
    for (auto& ch : o.children()) collect(*ch, best);
}
}  // namespace

Camera* activeCamera(const Scene& scene) {
    Camera* best = nullptr;
    for (auto& r : scene.roots()) collect(*r, best);
    return best;
}

HW_REGISTER(Camera, "Camera") {
    c.field("depth", &Camera::depth)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("clearColor", &Camera::clearColor)
        .field("sky", &Camera::sky);
}

}  // namespace hw
