#include "platform/render/GlSky.h"

#include "platform/render/GlProgram.h"

namespace hw {

namespace {

// The sky's colour for a view ray: gradient, sun glow and (when DISC) the sun's disc.
// Colours arrive sRGB-encoded and are mixed as such; powers are products. skyColour in
// SkyLook.cpp does the same sums on the processor for low's picture: change both together.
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

// One triangle over the whole screen; each corner carries its view ray (linear across
// the screen, so interpolating it is exact). PER_PIXEL shades the ray per pixel (with
// the sun's sharp disc); otherwise the pixel is read from the sky's picture, made on the
// processor for the view: a software renderer then pays for one big triangle and a
// texel, not for a grid of small triangles or the colour's sums per pixel.
const char* kSkyVertex = R"(
uniform mat4 uInverse;
uniform vec2 uImageScale;  // screen 0..1 to the picture's texel centres at its corners
out vec3 vRay;
out vec2 vImage;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
#if PER_PIXEL
    vec4 nearP = uInverse * vec4(p, -1.0, 1.0);
    vec4 farP = uInverse * vec4(p, 1.0, 1.0);
    vRay = farP.xyz / farP.w - nearP.xyz / nearP.w;
    vImage = vec2(0.0);
#else
    vRay = vec3(0.0);
    vImage = (p * 0.5 + 0.5) * uImageScale + (vec2(1.0) - uImageScale) * 0.5;
#endif
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: behind everything drawn
}
)";

const char* kSkyFragment = R"(
in vec3 vRay;
in vec2 vImage;
uniform sampler2D uImage;
out vec4 fragColor;
vec3 skyColour(vec3 dir);
void main() {
#if PER_PIXEL
    fragColor = vec4(skyColour(normalize(vRay)), 1.0);
#else
    fragColor = vec4(texture(uImage, vImage).rgb, 1.0);
#endif
}
)";

// The sky's picture: texel corners per screen width and height. Bilinear between them
// follows the gradient (steepest at the horizon: about 15 px a row at 720 px) and the
// sun's glow.
constexpr int kImageColumns = 17, kImageRows = 49;

// The picture is read from a unit of its own: the world pass keeps a sampler on unit 0.
constexpr int kImageUnit = 2;

}  // namespace

GlSky::~GlSky() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (image_) glDeleteTextures(1, &image_);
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
    std::string vs = header + kSkyVertex;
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
    p.uImage = glGetUniformLocation(p.id, "uImage");
    p.uImageScale = glGetUniformLocation(p.id, "uImageScale");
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
    if (perPixel) {
        glUniformMatrix4fv(p.uInverse, 1, GL_FALSE, inverseViewProjection.data());
        auto v3 = [](GLint at, const Vec3& v) {
            glUniform3f(at, linearToSrgb(v.x), linearToSrgb(v.y), linearToSrgb(v.z));
        };
        v3(p.uZenith, sky.zenith);
        v3(p.uHorizon, sky.horizon);
        v3(p.uHaze, sky.haze);
        glUniform3f(p.uToSun, sky.toSun.x, sky.toSun.y, sky.toSun.z);  // a direction, not a colour
        v3(p.uSun, sky.sun);
    } else {
        bindImage(inverseViewProjection, sky);
        glUniform1i(p.uImage, kImageUnit);
        // Texel centres sit at the screen's corners: a texel's width in from each side.
        glUniform2f(p.uImageScale, 1.0f - 1.0f / kImageColumns, 1.0f - 1.0f / kImageRows);
    }
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    return true;
}

void GlSky::bindImage(const Mat4& inverseViewProjection, const SkyLook& sky) {
    glActiveTexture(GL_TEXTURE0 + kImageUnit);
    if (!image_) {
        glGenTextures(1, &image_);
        glBindTexture(GL_TEXTURE_2D, image_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kImageColumns, kImageRows, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        imageMade_ = false;
    } else {
        glBindTexture(GL_TEXTURE_2D, image_);
    }
    // Made again only when the view or the sky changed (a paused game keeps it).
    if (!imageMade_ || inverseViewProjection != imageView_ || sky != imageSky_) {
        const std::vector<std::uint8_t> rgba = skyImage(sky, inverseViewProjection, kImageColumns, kImageRows);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kImageColumns, kImageRows, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        imageMade_ = true;
        imageView_ = inverseViewProjection;
        imageSky_ = sky;
    }
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace hw
