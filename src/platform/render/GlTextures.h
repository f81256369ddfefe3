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
    /// Anisotropic filtering on or off (where offered), and blending between mipmap
    /// levels (trilinear) or taking the nearest level (cheaper).
    void setFiltering(bool anisotropic, bool trilinear);

private:
    std::array<GLuint, kSurfaceImageCount> textures_{};
    float maxAnisotropy_ = 1;
    int filtering_ = -1;
};

}  // namespace hw
