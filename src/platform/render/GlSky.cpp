#include "platform/render/GlSky.h"

#include "platform/render/GlProgram.h"

namespace hw {

namespace {

// The sky's colour for a view ray: gradient, sun glow and (when DISC) the sun's disc.
// Colours arrive sRGB-encoded and are mixed as such; powers are products.
const char* kSkyColour = R"(
uniform vec3 uZenith, uHorizon, uHaze, uToSun, uSun;
vec3 skyColour(vec3 dir) {
    float up = dir.y;
    vec3 c = up >= 0.0 ? mix(uHorizon, uZenith, sqrt(up)) : mix(uHorizon, uHaze, clamp(-up * 12.0, 0.0, 1.0));
    float s = max(dot(dir, uToSun), 0.0);
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s64 = s16 * s16 * s16 * s16;
    c += uSun * (s64 * 0.15 + s8 * 0.06 * clamp(1.0 - up * 2.0, 0.0, 1.0));
#if DISC
    float s256 = s64 * s64 * s64 * s64, s1024 = s256 * s256 * s256 * s256;
    c += uSun * min(s1024 * 3.0, 1.0);
#endif
    return c;
}
)";

// A grid over the screen (kColumns x kRows cells, two triangles each, made from the
// vertex id); each corner carries its view ray. PER_PIXEL shades the ray per pixel
// (sharp sun disc); otherwise the corners' colours are blended, which a software
// renderer draws almost for free.
const char* kSkyVertex = R"(
uniform mat4 uInverse;
out vec3 vRay;
out vec3 vColour;
const int kColumns = 8, kRows = 24;
vec3 skyColour(vec3 dir);
void main() {
    int cell = gl_VertexID / 6, corner = gl_VertexID % 6;
    int cx = cell % kColumns, cy = cell / kColumns;
    int dx = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
    int dy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
    vec2 p = vec2(float(cx + dx) / float(kColumns), float(cy + dy) / float(kRows)) * 2.0 - 1.0;
    vec4 nearP = uInverse * vec4(p, -1.0, 1.0);
    vec4 farP = uInverse * vec4(p, 1.0, 1.0);
    vRay = farP.xyz / farP.w - nearP.xyz / nearP.w;
#if PER_PIXEL
    vColour = vec3(0.0);
#else
    vColour = skyColour(normalize(vRay));
#endif
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: behind everything drawn
}
)";

const char* kSkyFragment = R"(
in vec3 vRay;
in vec3 vColour;
out vec4 fragColor;
vec3 skyColour(vec3 dir);
void main() {
#if PER_PIXEL
    fragColor = vec4(skyColour(normalize(vRay)), 1.0);
#else
    fragColor = vec4(vColour, 1.0);
#endif
}
)";

constexpr int kSkyCells = 8 * 24;

}  // namespace

GlSky::~GlSky() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    for (Program& p : programs_)
        if (p.id) glDeleteProgram(p.id);
}

void GlSky::init() { glGenVertexArrays(1, &vao_); }

const GlSky::Program* GlSky::program(bool perPixel, std::string& error) {
    Program& p = programs_[perPixel ? 1 : 0];
    if (p.id) return &p;
    if (p.failed) return nullptr;
    std::string header = std::string("#version 330 core\n#define PER_PIXEL ") + (perPixel ? "1" : "0") +
                         "\n#define DISC " + (perPixel ? "1" : "0") + "\n";
    // The colour function goes into the stage that uses it.
    std::string vs = header + kSkyVertex + (perPixel ? "" : kSkyColour);
    std::string fs = header + kSkyFragment + (perPixel ? kSkyColour : "");
    p.id = linkProgram(vs.c_str(), fs.c_str(), error);
    if (!p.id) {
        p.failed = true;
        return nullptr;
    }
    p.uInverse = glGetUniformLocation(p.id, "uInverse");
    p.uZenith = glGetUniformLocation(p.id, "uZenith");
    p.uHorizon = glGetUniformLocation(p.id, "uHorizon");
    p.uHaze = glGetUniformLocation(p.id, "uHaze");
    p.uToSun = glGetUniformLocation(p.id, "uToSun");
    p.uSun = glGetUniformLocation(p.id, "uSun");
    return &p;
}

bool GlSky::draw(const Mat4& inverseViewProjection, const SkyLook& sky, bool perPixel, std::string& error) {
    const Program* found = program(perPixel, error);
    if (!found) return false;
    const Program& p = *found;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(p.id);
    glUniformMatrix4fv(p.uInverse, 1, GL_FALSE, inverseViewProjection.data());
    auto v3 = [](GLint at, const Vec3& v) {
        glUniform3f(at, linearToSrgb(v.x), linearToSrgb(v.y), linearToSrgb(v.z));
    };
    v3(p.uZenith, sky.zenith);
    v3(p.uHorizon, sky.horizon);
    v3(p.uHaze, sky.haze);
    glUniform3f(p.uToSun, sky.toSun.x, sky.toSun.y, sky.toSun.z);  // a direction, not a colour
    v3(p.uSun, sky.sun);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, kSkyCells * 6);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    return true;
}

}  // namespace hw
