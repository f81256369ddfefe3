#pragma once
// The sun's shadow map (backend-private): a depth texture drawn from the sun with a
// depth-only program, sampled by the world shader with hardware comparison.
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/render/SceneView.h"

namespace hw {

class GlShadowMap {
public:
    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    /// Binds the map (made `size` square) for drawing casters with `sunMatrix`; false
    /// when the driver cannot make it (with `error` set the first time when its programs
    /// cannot be made).
    bool begin(int size, const Mat4& sunMatrix, std::string& error);
    /// Draws one caster: `vao` with `count` indices at `model`.
    void draw(GLuint vao, GLsizei count, const Mat4& model);
    /// Draws a skinned caster, its vertices placed by `joints` (at most kMaxJoints).
    void drawSkinned(GLuint vao, GLsizei count, const Mat4& model, const std::vector<Mat4>& joints);
    void end();
    GLuint texture() const { return depth_; }
    int size() const { return size_; }

private:
    bool makePrograms(std::string& error);

    GLuint program_ = 0, skinnedProgram_ = 0, fbo_ = 0, depth_ = 0;
    GLint uSunMatrix_ = -1, uModel_ = -1, uSkinnedSunMatrix_ = -1, uSkinnedModel_ = -1, uJoints_ = -1;
    int size_ = 0;
    bool complete_ = false;
    bool failed_ = false;  ///< the programs could not be made: no map is drawn
};

}  // namespace hw
