#include "platform/render/GlShadowMap.h"

#include "platform/render/GlProgram.h"

namespace hw {

namespace {

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uSunMatrix;
uniform mat4 uModel;
void main() { gl_Position = uSunMatrix * uModel * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

GlShadowMap::~GlShadowMap() {
    if (depth_) glDeleteTextures(1, &depth_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (program_) glDeleteProgram(program_);
}

bool GlShadowMap::init(std::string& error) {
    program_ = linkProgram(kDepthVertex, kDepthFragment, error);
    if (!program_) return false;
    uSunMatrix_ = glGetUniformLocation(program_, "uSunMatrix");
    uModel_ = glGetUniformLocation(program_, "uModel");
    return true;
}

bool GlShadowMap::begin(int size, const Mat4& sunMatrix) {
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
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!complete_) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);  // keeps lit faces from shadowing themselves
    glUseProgram(program_);
    glUniformMatrix4fv(uSunMatrix_, 1, GL_FALSE, sunMatrix.data());
    return true;
}

void GlShadowMap::draw(GLuint vao, GLsizei count, const Mat4& model) {
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, model.data());
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
}

void GlShadowMap::end() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace hw
