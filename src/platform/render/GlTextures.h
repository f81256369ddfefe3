#pragma once
// The surface images on the GPU (backend-private): one mipmapped, repeating texture
// per generated image, filtered anisotropically where the driver offers it.
#include <epoxy/gl.h>

#include <array>

#include "platform/render/Surfaces.h"

namespace hw {

/// A mipmapped, repeating, trilinear RGBA8 texture of w x h texels, top row first.
GLuint uploadRepeatingTexture(int w, int h, const unsigned char* rgba);
/// A clamped, linear RGBA8 texture without mipmaps, top row first: a picture drawn near
/// its own size.
GLuint uploadPictureTexture(int w, int h, const unsigned char* rgba);

class GlTextures {
public:
    GlTextures() = default;
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    void init(int size = 256);
    GLuint texture(SurfaceImage image) const { return textures_[static_cast<std::size_t>(image)]; }
    /// Anisotropic filtering of the surface images on or off (where offered), and for
    /// every texture drawn on unit 0 from now on (the models' too) blending between
    /// mipmap levels (trilinear) or taking the nearest level (cheaper). Call
    /// endWorldFiltering before drawing pictures without mipmaps.
    void setFiltering(bool anisotropic, bool trilinear);
    /// Unit 0 samples each texture by its own settings again.
    void endWorldFiltering();

private:
    std::array<GLuint, kSurfaceImageCount> textures_{};
    float maxAnisotropy_ = 1;
    bool anisotropic_ = false;
    bool anisotropySet_ = false;
    GLuint nearestLevel_ = 0;  ///< sampler: bilinear in the nearest mipmap level, repeating
};

}  // namespace hw
