#include "platform/render/SkyLook.h"

#include <algorithm>
#include <cmath>

#include "platform/render/LightSettings.h"

namespace hw {

// Gamma 2, as the shaders use it (a square and a square root are cheap per pixel).
float srgbToLinear(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c * c;
}
float linearToSrgb(float c) { return std::sqrt(std::clamp(c, 0.0f, 1.0f)); }

namespace {
Vec3 linear(const Color& c) { return {srgbToLinear(c.r), srgbToLinear(c.g), srgbToLinear(c.b)}; }
Vec3 mix(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
}  // namespace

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
    s.toSun = length(toSun) > 0 ? toSun : Vec3{0, 1, 0};
    s.sun = linear(l.sunColor) * 2.2f;
    float amb = std::clamp(l.ambient, 0.0f, 1.0f);
    s.skyAmbient = sky * (amb * 1.6f);
    s.groundAmbient = Vec3{0.25f, 0.23f, 0.2f} * (amb * 1.2f);
    s.fogStart = std::max(0.0f, l.fogStart);
    s.fogEnd = std::max(s.fogStart + 1, l.fogEnd);
    return s;
}

}  // namespace hw
