#pragma once
// A camera model: the desktop renderer draws the scene through activeCamera(). Its
// enabled flag is the component's. The view is the object's world pose (looking along
// its forward axis, +z); the projection is perspective with a vertical field of view.
#include "platform/Component.h"
#include "platform/Math.h"

namespace hw {

class Scene;

class Camera : public Component {
public:
    float depth = 0;         ///< among enabled cameras the highest depth draws
    float fieldOfView = 60;  ///< vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    Color clearColor{0.19f, 0.30f, 0.47f, 1};
    bool sky = true;  ///< draw the scene's sky (gradient, sun) behind the world; false: clearColor
};

/// The enabled camera on an active object with the highest depth (ties: the first in
/// scene order), or nullptr when there is none.
Camera* activeCamera(const Scene& scene);

}  // namespace hw
