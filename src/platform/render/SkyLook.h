#pragma once
// The sky and fog of a scene as plain colours: a gradient from the horizon up to the
// zenith, a haze below the horizon that matches the fog, the sun's disc, and the fog
// distances. Colours are linear (sRGB decoded) for the renderer's lighting.
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Matrix.h"

namespace hw {

class LightSettings;

struct SkyLook {
    Vec3 zenith, horizon, haze;  ///< linear RGB
    Vec3 toSun{0, 1, 0};         ///< unit, towards the sun
    Vec3 sun;                    ///< linear RGB of the sunlight
    Vec3 skyAmbient, groundAmbient;
    float fogStart = 45, fogEnd = 230;
    bool operator==(const SkyLook&) const = default;
};

/// From a scene's light settings (null: their defaults).
SkyLook skyLook(const LightSettings* light);

/// The sky's colour seen along the unit direction `dir`, sRGB-encoded as drawn: the
/// gradient from the haze below the horizon through the horizon to the zenith, and the
/// sun's glow (not its disc). The colours are mixed sRGB-encoded. The same sums as the
/// sky program's per-pixel colour (GlSky.cpp): change both together.
Vec3 skyColour(const SkyLook& sky, const Vec3& dir);

/// The sky over a view as a small picture: `columns` x `rows` RGBA8 texels, the bottom
/// row first, texel (i, j) the sky's colour along the view ray through the screen point
/// (i / (columns - 1), j / (rows - 1)) from the bottom left corner. `inverseViewProjection`
/// takes clip space back to the world. Drawn stretched over the screen with bilinear
/// filtering it shades the sky as a grid of that many corners would.
std::vector<std::uint8_t> skyImage(const SkyLook& sky, const Mat4& inverseViewProjection, int columns, int rows);

/// sRGB component to linear and back, by the gamma-2 curve the shaders use.
float srgbToLinear(float c);
float linearToSrgb(float c);

}  // namespace hw
