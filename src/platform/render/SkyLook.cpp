/*
 * Derives the sky's colours, ambient light and fog range from the light settings, and paints the
 * sky from them. skyLook builds linear colours, which skyColour encodes again to shade one
 * direction; skyImage calls it for a grid of screen points. A missing settings object is replaced
 * by default ones.
 */
#include "platform/render/SkyLook.h"

#include <algorithm>
#include <cmath>

#include "platform/render/LightSettings.h"

namespace hw {

// Gamma 2, as the shaders use it (a square and a square root are cheap per pixel).
float srgbToLinear(float c) {
    // Values outside 0 to 1 are cut off, so the round trip holds only within that range: 0.5
    // becomes 0.25 and comes back as 0.5.
    c = std::clamp(c, 0.0f, 1.0f);
    return c * c;
}
float linearToSrgb(float c) { return std::sqrt(std::clamp(c, 0.0f, 1.0f)); }

namespace {
Vec3 linear(const Color& c) { return {srgbToLinear(c.r), srgbToLinear(c.g), srgbToLinear(c.b)}; }
Vec3 mix(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
}  // namespace

// Expects a unit direction, since the square root and the powers below rely on it. The result is
// already encoded and the sun's glow can push it above 1.
Vec3 skyColour(const SkyLook& sky, const Vec3& dir) {
    auto encoded = [](const Vec3& v) { return Vec3{linearToSrgb(v.x), linearToSrgb(v.y), linearToSrgb(v.z)}; };
    const Vec3 zenith = encoded(sky.zenith), horizon = encoded(sky.horizon), haze = encoded(sky.haze);
    const float up = dir.y;
    // The square root makes the zenith colour arrive quickly: at a height of 0.25 the blend is
    // already halfway. Below the horizon the haze is complete at -1/12.
    Vec3 c = up >= 0 ? mix(horizon, zenith, std::sqrt(up)) : mix(horizon, haze, std::clamp(-up * 12, 0.0f, 1.0f));
    const float s = std::max(dot(dir, sky.toSun), 0.0f);
    const float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s64 = s16 * s16 * s16 * s16;
    // The 64th power is a tight glow round the sun, the 8th a wide one that fades out by a height
    // of 0.5. Looking straight at a sun on the horizon adds 0.21 of its colour.
    return c + encoded(sky.sun) * (s64 * 0.15f + s8 * 0.06f * std::clamp(1 - up * 2, 0.0f, 1.0f));
}

std::vector<std::uint8_t> skyImage(const SkyLook& sky, const Mat4& inverseViewProjection, int columns, int rows) {
    columns = std::max(columns, 2);
    rows = std::max(rows, 2);
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows) * 4);
    std::size_t at = 0;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            // Dividing by one less than the count puts the outer samples exactly on the screen's
            // edges: three columns give -1, 0 and 1. The minimum of two avoids dividing by zero.
            const float x = 2.0f * static_cast<float>(i) / static_cast<float>(columns - 1) - 1;
            const float y = 2.0f * static_cast<float>(j) / static_cast<float>(rows - 1) - 1;
            // The view ray through that point of the screen: from the near plane to the far one.
            const Vec3 c = skyColour(sky, normalize(transformPoint(inverseViewProjection, {x, y, 1}) -
                                                    transformPoint(inverseViewProjection, {x, y, -1})));
            rgba[at++] = byte(c.x);
            rgba[at++] = byte(c.y);
            rgba[at++] = byte(c.z);
            rgba[at++] = 255;
        }
    return rgba;
}

SkyLook skyLook(const LightSettings* settings) {
    LightSettings defaults;
    const LightSettings& l = settings ? *settings : defaults;
    SkyLook s;
    Vec3 sky = linear(l.skyColor);
    // Deeper overhead, pale and warm at the horizon, as a clear day looks.
    s.zenith = sky * 0.8f;
    s.horizon = mix(sky, Vec3{0.85f, 0.86f, 0.84f}, 0.55f);
    s.haze = s.horizon * 0.92f;
    Vec3 toSun = normalize(-l.sunDirection);
    // Without a usable sun direction the sun stands straight overhead.
    s.toSun = length(toSun) > 0 ? toSun : Vec3{0, 1, 0};
    s.sun = linear(l.sunColor) * 2.2f;
    float amb = std::clamp(l.ambient, 0.0f, 1.0f);
    s.skyAmbient = sky * (amb * 1.6f);
    s.groundAmbient = Vec3{0.25f, 0.23f, 0.2f} * (amb * 1.2f);
    s.fogStart = std::max(0.0f, l.fogStart);
    // Keeps the end at least one unit beyond the start: a start of 50 with an end of 20 gives 51.
    s.fogEnd = std::max(s.fogStart + 1, l.fogEnd);
    return s;
}

}  // namespace hw
