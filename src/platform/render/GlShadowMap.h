#pragma once
// The sun's shadow map (backend-private): a depth texture drawn from the sun with a
// depth-only program, sampled by the world shader with hardware comparison.
#include <epoxy/gl.h>

#include <string>

#include "platform/render/SceneView.h"

namespace hw {

class GlShadowMap {
public:
    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    bool init(std::string& error);
    /// Binds the map (made `size` square) for drawing casters with `sunMatrix`; false
    /// when the driver cannot make it.
    bool begin(int size, const Mat4& sunMatrix);
    /// Draws one caster: `vao` with `count` indices at `model`.
    void draw(GLuint vao, GLsizei count, const Mat4& model);
    void end();
    GLuint texture() const { return depth_; }
    int size() const { return size_; }

private:
    GLuint program_ = 0, fbo_ = 0, depth_ = 0;
    GLint uSunMatrix_ = -1, uModel_ = -1;
    int size_ = 0;
    bool complete_ = false;
};

}  // namespace hw
