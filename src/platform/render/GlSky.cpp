#include "platform/render/GlSky.h"

#include "platform/render/GlProgram.h"

namespace hw {

namespace {

const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverse;
out vec3 vRay;
void main() {
    // One triangle covering the screen; each corner carries its view ray, which the
    // pixels interpolate (cheaper than taking clip space back to the world per pixel).
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearP = uInverse * vec4(p, -1.0, 1.0);
    vec4 farP = uInverse * vec4(p, 1.0, 1.0);
    vRay = farP.xyz / farP.w - nearP.xyz / nearP.w;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: behind everything drawn
}
)";

// Colours arrive sRGB-encoded and are mixed as such; powers are products, so a software
// renderer pays little per pixel.
const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uZenith, uHorizon, uHaze, uToSun, uSun;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    float up = dir.y;
    vec3 c = up >= 0.0 ? mix(uHorizon, uZenith, sqrt(up)) : mix(uHorizon, uHaze, clamp(-up * 12.0, 0.0, 1.0));
    float s = max(dot(dir, uToSun), 0.0);
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s64 = s16 * s16 * s16 * s16;
    float s256 = s64 * s64 * s64 * s64, s1024 = s256 * s256 * s256 * s256;
    c += uSun * (min(s1024 * 3.0, 1.0) + s64 * 0.15 + s8 * 0.06 * clamp(1.0 - up * 2.0, 0.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace

GlSky::~GlSky() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

bool GlSky::init(std::string& error) {
    program_ = linkProgram(kSkyVertex, kSkyFragment, error);
    if (!program_) return false;
    uInverse_ = glGetUniformLocation(program_, "uInverse");
    uZenith_ = glGetUniformLocation(program_, "uZenith");
    uHorizon_ = glGetUniformLocation(program_, "uHorizon");
    uHaze_ = glGetUniformLocation(program_, "uHaze");
    uToSun_ = glGetUniformLocation(program_, "uToSun");
    uSun_ = glGetUniformLocation(program_, "uSun");
    glGenVertexArrays(1, &vao_);
    return true;
}

void GlSky::draw(const Mat4& inverseViewProjection, const SkyLook& sky) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(program_);
    glUniformMatrix4fv(uInverse_, 1, GL_FALSE, inverseViewProjection.data());
    auto v3 = [](GLint at, const Vec3& v) {
        glUniform3f(at, linearToSrgb(v.x), linearToSrgb(v.y), linearToSrgb(v.z));
    };
    v3(uZenith_, sky.zenith);
    v3(uHorizon_, sky.horizon);
    v3(uHaze_, sky.haze);
    v3(uToSun_, sky.toSun);
    v3(uSun_, sky.sun);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace hw
