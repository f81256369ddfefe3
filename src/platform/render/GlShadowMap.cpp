/*
 * Renders the scene's depth as seen from the sun into a square texture that the world shader later
 * compares against. Each map takes one begin, then draw and drawSkinned in whatever order for the
 * casters, then end; begin leaves the plain program bound and both draw methods keep it so.
 * Programs and texture are made inside begin when first needed, and a failure is remembered, for
 * the programs for good and for the texture until another size is asked for.
 */
#include "platform/render/GlShadowMap.h"

#include <string>

#include "platform/render/GlProgram.h"
#include "platform/render/SkinnedPose.h"

namespace hw {

namespace {

// Attribute locations 0, 3 and 4 in the depth shaders match the world shader's, so one vertex
// array can serve both passes.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uSunMatrix;
uniform mat4 uModel;
void main() { gl_Position = uSunMatrix * uModel * vec4(aPosition, 1.0); }
)";

// Skinned casters: vertices placed by the joint palette, as the world pass places them.
const std::string kSkinnedDepthVertex = "#version 330 core\n#define MAX_JOINTS " + std::to_string(kMaxJoints) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aJoints;
layout(location = 4) in vec4 aWeights;
uniform mat4 uSunMatrix;
uniform mat4 uModel;
uniform mat4 uJoints[MAX_JOINTS];
void main() {
    mat4 skin = aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
                aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
    gl_Position = uSunMatrix * uModel * skin * vec4(aPosition, 1.0);
}
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

GlShadowMap::~GlShadowMap() {
    if (depth_) glDeleteTextures(1, &depth_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (program_) glDeleteProgram(program_);
    if (skinnedProgram_) glDeleteProgram(skinnedProgram_);
}

// If the second link fails, program_ stays set, so a non-zero program_ alone does not prove that
// both exist: begin tests failed_ first for that reason.
bool GlShadowMap::makePrograms(std::string& error) {
    program_ = linkProgram(kDepthVertex, kDepthFragment, error);
    if (!program_) return false;
    uSunMatrix_ = glGetUniformLocation(program_, "uSunMatrix");
    uModel_ = glGetUniformLocation(program_, "uModel");
    skinnedProgram_ = linkProgram(kSkinnedDepthVertex.c_str(), kDepthFragment, error);
    if (!skinnedProgram_) return false;
    uSkinnedSunMatrix_ = glGetUniformLocation(skinnedProgram_, "uSunMatrix");
    uSkinnedModel_ = glGetUniformLocation(skinnedProgram_, "uModel");
    uJoints_ = glGetUniformLocation(skinnedProgram_, "uJoints");
    return true;
}

bool GlShadowMap::begin(int size, const Mat4& sunMatrix, std::string& error) {
    // The programs are made on the first map drawn: only the higher quality draws one.
    if (failed_) return false;
    if (!program_ && !makePrograms(error)) {
        failed_ = true;
        return false;
    }
    // size_ is recorded before the completeness check, so a size the driver refuses is not built
    // again on every call.
    if (size != size_) {
        if (depth_) glDeleteTextures(1, &depth_);
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        size_ = size;
        glGenTextures(1, &depth_);
        glBindTexture(GL_TEXTURE_2D, depth_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With comparison on, a lookup gives 1 where the tested depth is at or nearer than the
        // stored one (lit) and 0 behind it; linear filtering blends neighbouring results into soft
        // edges.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
        // There is no colour attachment, and without these two calls GL 3.3 would report the
        // framebuffer incomplete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!complete_) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // glClear obeys the depth mask, so writing must be on before the clear or the last map's
    // depths would remain.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);  // keeps lit faces from shadowing themselves
    // Uniforms belong to their program, so each gets the sun's matrix; the plain program comes
    // last because draw expects it bound.
    glUseProgram(skinnedProgram_);
    glUniformMatrix4fv(uSkinnedSunMatrix_, 1, GL_FALSE, sunMatrix.data());
    glUseProgram(program_);
    glUniformMatrix4fv(uSunMatrix_, 1, GL_FALSE, sunMatrix.data());
    return true;
}

void GlShadowMap::draw(GLuint vao, GLsizei count, const Mat4& model) {
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, model.data());
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
}

void GlShadowMap::drawSkinned(GLuint vao, GLsizei count, const Mat4& model, const std::vector<Mat4>& joints) {
    // An empty palette has no front(), and one above kMaxJoints would not fit the shader's array:
    // such a caster is left out of the map.
    if (joints.empty() || joints.size() > static_cast<std::size_t>(kMaxJoints)) return;
    glUseProgram(skinnedProgram_);
    glUniformMatrix4fv(uSkinnedModel_, 1, GL_FALSE, model.data());
    glUniformMatrix4fv(uJoints_, static_cast<GLsizei>(joints.size()), GL_FALSE, joints.front().data());
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    glUseProgram(program_);
}

// The map's framebuffer and viewport stay set, so the next pass must bind its own.
void GlShadowMap::end() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace hw
