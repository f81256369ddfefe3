#include "platform/render/GlTextures.h"

#include <algorithm>
#include <string_view>

namespace hw {

namespace {

// An RGBA8 texture of w x h texels, top row first: mipmapped, repeating and trilinear,
// or (a picture drawn near its own size) clamped, linear and without mipmaps.
GLuint uploadRgba8(int w, int h, const unsigned char* rgba, bool repeating) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (repeating) glGenerateMipmap(GL_TEXTURE_2D);
    const GLint wrap = repeating ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, repeating ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    return t;
}

}  // namespace

GLuint uploadRepeatingTexture(int w, int h, const unsigned char* rgba) { return uploadRgba8(w, h, rgba, true); }

GLuint uploadPictureTexture(int w, int h, const unsigned char* rgba) { return uploadRgba8(w, h, rgba, false); }

GlTextures::~GlTextures() {
    for (GLuint t : textures_)
        if (t) glDeleteTextures(1, &t);
    if (nearestLevel_) glDeleteSamplers(1, &nearestLevel_);
}

void GlTextures::init(int size) {
    // A software rasteriser takes many samples for it, costing more than the whole
    // frame: anisotropic filtering is only for real GPUs.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string_view name = renderer ? renderer : "";
    bool software = name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos ||
                    name.find("Software") != std::string_view::npos;
    if (!software && (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                      epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);
    for (int i = 0; i < kSurfaceImageCount; ++i) {
        auto pixels = makeSurfaceImage(static_cast<SurfaceImage>(i), size);
        textures_[static_cast<std::size_t>(i)] = uploadRepeatingTexture(size, size, pixels.data());
    }
    // Every world texture repeats (surface images and model textures alike).
    glGenSamplers(1, &nearestLevel_);
    glSamplerParameteri(nearestLevel_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(nearestLevel_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(nearestLevel_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(nearestLevel_, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void GlTextures::setFiltering(bool anisotropic, bool trilinear) {
    // The sampler stands in for each texture's own trilinear filter while it is bound.
    glBindSampler(0, trilinear ? 0 : nearestLevel_);
    if (anisotropySet_ && anisotropic == anisotropic_) return;
    anisotropySet_ = true;
    anisotropic_ = anisotropic;
    if (maxAnisotropy_ <= 1) return;
    const float amount = anisotropic ? std::min(8.0f, maxAnisotropy_) : 1.0f;
    for (GLuint t : textures_) {
        glBindTexture(GL_TEXTURE_2D, t);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, amount);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GlTextures::endWorldFiltering() { glBindSampler(0, 0); }

}  // namespace hw
