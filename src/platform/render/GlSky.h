#pragma once
// Draws the sky behind the world (backend-private): one triangle over the screen whose
// corners carry their view ray, shaded from haze through horizon to zenith with the
// sun's glow; per pixel (with the sun's disc) when asked, else read bilinearly from a
// small picture of the sky made on the processor for the view (see skyImage). It lies
// on the far plane and is drawn after the opaque world with the depth test on, so only
// the pixels the world left uncovered are shaded.
#include <epoxy/gl.h>

#include <array>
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

    /// Makes the grid's vertex array.
    void init();
    /// `inverseViewProjection` takes clip space back to the world. Each of the two
    /// programs is made when first drawn (a quality uses one); false when it cannot be
    /// made, with `error` set the first time.
    bool draw(const Mat4& inverseViewProjection, const SkyLook& sky, bool perPixel, std::string& error);

private:
    struct Program {
        GLuint id = 0;
        bool failed = false;
        GLint uInverse = -1, uZenith = -1, uHorizon = -1, uHaze = -1, uToSun = -1, uSun = -1;
        GLint uImage = -1, uImageScale = -1;
    };
    const Program* program(bool perPixel, std::string& error);
    /// Binds the sky's picture for this view, made again when the view or sky changed.
    void bindImage(const Mat4& inverseViewProjection, const SkyLook& sky);
    std::array<Program, 2> programs_{};
    GLuint vao_ = 0;
    GLuint image_ = 0;
    bool imageMade_ = false;
    Mat4 imageView_{};
    SkyLook imageSky_{};
};

}  // namespace hw
