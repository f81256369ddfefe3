#pragma once
// Draws the sky behind the world (backend-private): one full-screen triangle whose
// pixels look up their view ray and shade it from haze through horizon to zenith,
// with the sun's disc and glow. It lies on the far plane and is drawn after the opaque
// world with the depth test on, so only the pixels the world left uncovered are shaded.
#include <epoxy/gl.h>

#include <string>

#include "platform/render/SceneView.h"
#include "platform/render/SkyLook.h"

namespace hw {

class GlSky {
public:
    GlSky() = default;
    ~GlSky();
    GlSky(const GlSky&) = delete;
    GlSky& operator=(const GlSky&) = delete;

    bool init(std::string& error);
    /// `inverseViewProjection` takes clip space back to the world.
    void draw(const Mat4& inverseViewProjection, const SkyLook& sky);

private:
    GLuint program_ = 0, vao_ = 0;
    GLint uInverse_ = -1, uZenith_ = -1, uHorizon_ = -1, uHaze_ = -1, uToSun_ = -1, uSun_ = -1;
};

}  // namespace hw
