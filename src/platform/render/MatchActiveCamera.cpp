/*
 * Copies the active camera's pose and view values onto this object's own camera in each late
 * update.
 */
#include "platform/render/MatchActiveCamera.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/render/Camera.h"

namespace hw {

void MatchActiveCamera::lateUpdate() {
    Camera* own = object().get<Camera>();
    Camera* shown = activeCamera(runtime().scene());
    // When either camera is missing, the object keeps its last pose and values; the active camera
    // has nothing to copy from itself.
    if (!own || !shown || shown == own) return;
    const SceneObject& from = shown->object();
    object().setPosition(from.position());
    object().setRotation(from.rotation());
    own->fieldOfView = shown->fieldOfView;
    own->nearClip = shown->nearClip;
    own->farClip = shown->farClip;
    own->clearColor = shown->clearColor;
}

HW_REGISTER(MatchActiveCamera, "MatchActiveCamera") {}

}  // namespace hw
