#pragma once
// Scene-wide lighting, optional: one directional sun, a sky colour (the zenith of the
// sky's gradient and the ambient light) and distance fog that fades the world into the
// horizon. A scene without one is lit by the defaults below.
#include "platform/Component.h"
#include "platform/Math.h"

namespace hw {

class Scene;

class LightSettings : public Component {
public:
    Vec3 sunDirection{-0.3f, -1.0f, -0.4f};  ///< the way the light travels (normalized when used)
    Color sunColor{1, 0.96f, 0.88f, 1};
    Color skyColor{0.55f, 0.70f, 0.90f, 1};
    float ambient = 0.35f;  ///< share of the sky colour added everywhere, 0..1
    float fogStart = 45;    ///< metres from the eye where fog begins
    float fogEnd = 230;     ///< metres where the world has become the horizon's colour
};

/// The first enabled LightSettings on an active object, or nullptr (use the defaults).
const LightSettings* lightSettings(const Scene& scene);

}  // namespace hw
