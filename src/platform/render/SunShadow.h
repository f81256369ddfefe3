#pragma once
// Where the sun's shadow map looks (plain math): an orthographic box along the sun's
// direction, centred a little ahead of the eye so what the camera sees near it is covered.
#include "platform/Math.h"
#include "platform/render/SceneView.h"

namespace hw {

struct SunShadowBox {
    float halfWidth = 55;  ///< metres either side of the centre, across the sun's rays
    float depth = 400;     ///< metres along the rays
};

/// World to the shadow map's clip space (-1..1 in x, y and z).
Mat4 sunViewProjection(const Vec3& toSun, const Vec3& centre, const SunShadowBox& box = {});

}  // namespace hw
