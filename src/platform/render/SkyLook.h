#pragma once
// The sky and fog of a scene as plain colours: a gradient from the horizon up to the
// zenith, a haze below the horizon that matches the fog, the sun's disc, and the fog
// distances. Colours are linear (sRGB decoded) for the renderer's lighting.
#include "platform/Math.h"

namespace hw {

class LightSettings;

struct SkyLook {
    Vec3 zenith, horizon, haze;  ///< linear RGB
    Vec3 toSun{0, 1, 0};         ///< unit, towards the sun
    Vec3 sun;                    ///< linear RGB of the sunlight
    Vec3 skyAmbient, groundAmbient;
    float fogStart = 45, fogEnd = 230;
};

/// From a scene's light settings (null: their defaults).
SkyLook skyLook(const LightSettings* light);

/// sRGB component to linear and back, by the gamma-2 curve the shaders use.
float srgbToLinear(float c);
float linearToSrgb(float c);

}  // namespace hw
