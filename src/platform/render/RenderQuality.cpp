/*
 * Maps a quality level to a set of renderer features; the stored choice goes through the same
 * mapping.
 */
#include "platform/render/RenderQuality.h"

#include <algorithm>

#include "platform/prefs/Preferences.h"
#include "platform/settings/PlayerSettings.h"

namespace hw {

RenderQuality renderQuality(int level) {
    RenderQuality q;
    // Clamping first means -1 gives low and 7 gives high, so the switch's default case only ever
    // handles 2.
    q.level = std::clamp(level, 0, 2);
    switch (q.level) {
        case 0:
            q.msaaSamples = 0;
            q.shadowMap = false;
            q.lodScale = 0.6f;
            q.anisotropic = false;
            break;
        case 1:
            // Multisampling costs a software renderer more than the rest of the frame.
            q.msaaSamples = 0;
            q.shadowMap = false;
            q.lodScale = 1;
            q.anisotropic = false;  // a software renderer pays dearly for it
            break;
        default:
            q.msaaSamples = 4;
            q.shadowMap = true;
            q.shadowMapSize = 1536;
            q.anisotropic = true;
            q.lodScale = 1.5f;
            break;
    }
    return q;
}

RenderQuality storedRenderQuality(const Preferences& prefs) {
    const std::string_view key = settingkeys::GraphicsQuality;
    // An out-of-range number in the store needs no check here, as renderQuality clamps it. A
    // default-constructed PlayerSettings supplies the fallback, which keeps that default in one
    // place.
    return renderQuality(prefs.has(key) ? prefs.getInt(key) : PlayerSettings{}.graphicsQuality);
}

}  // namespace hw
