#pragma once
// An off-screen colour and depth target (backend-private), multisampled when asked,
// kept between frames and remade only when its size or sample count changes. The
// world is drawn here and resolved into the window or a capture target: under a
// software renderer that is also faster than drawing into the window itself.
#include <epoxy/gl.h>

namespace hw {

class GlTarget {
public:
    GlTarget() = default;
    ~GlTarget();
    GlTarget(const GlTarget&) = delete;
    GlTarget& operator=(const GlTarget&) = delete;

    /// Makes it w x h with `samples` (0 or 1: none; clamped to what the driver allows)
    /// and binds it for drawing. False when the driver cannot make it.
    bool bind(int w, int h, int samples);
    /// Copies (and resolves) the colour into framebuffer `destination` of the same size.
    void resolveTo(GLuint destination);
    GLuint framebuffer() const { return fbo_; }
    int samples() const { return samples_; }

private:
    void release();
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    int w_ = 0, h_ = 0, samples_ = -1;
    bool complete_ = false;
};

}  // namespace hw
