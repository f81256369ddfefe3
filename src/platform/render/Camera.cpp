/*
 * Chooses the camera to draw through in one pass over the scene's cameras, and registers Camera's
 * fields by name.
 */
#include "platform/render/Camera.h"

#include "platform/Registry.h"
#include "platform/Scene.h"

namespace hw {

Camera* activeCamera(const Scene& scene) {
    // The scene's cameras in scene order: the first of the highest depth wins.
    Camera* best = nullptr;
    for (Component* c : scene.componentsOf(*Registry::instance().find(typeid(Camera)))) {
        auto* cam = static_cast<Camera*>(c);
        // The strict > keeps the earlier camera on a tie: depths 0, 2, 2 give the second camera.
        if (cam->enabled() && (!best || cam->depth > best->depth) && cam->object().activeInHierarchy()) best = cam;
    }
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
