/*
 * Keeps one framebuffer with colour and depth that bind rebuilds only on a change and resolveTo
 * copies out.
 */
#include "platform/render/GlTarget.h"

#include <algorithm>

namespace hw {

GlTarget::~GlTarget() { release(); }

void GlTarget::release() {
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    // Zeroed names let release run twice without deleting anything again, and make the next bind
    // build afresh.
    fbo_ = colour_ = depth_ = 0;
    complete_ = false;
}

bool GlTarget::bind(int w, int h, int samples) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Clamped before the comparison with samples_: asking for 8 where the driver allows 4 stores
    // 4, so the same request next frame does not rebuild. A request of 1 becomes 0, plain storage.
    samples = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
    if (!fbo_ || w != w_ || h != h_ || samples != samples_) {
        release();
        w_ = w;
        h_ = h;
        samples_ = samples;
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return complete_;
}

void GlTarget::resolveTo(GLuint destination) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    // Resolving a multisampled source needs equal rectangles, hence a destination of the same
    // size. Only colour is copied; depth stays behind.
    glBlitFramebuffer(0, 0, w_, h_, 0, 0, w_, h_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
}

}  // namespace hw
