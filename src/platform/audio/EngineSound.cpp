/*
 * Hands a shared engine source another clip on enable; with no source, no clip or the same clip
 * nothing changes.
 */
#include "platform/audio/EngineSound.h"

#include "platform/Registry.h"
#include "platform/audio/AudioSource.h"

namespace hw {

void EngineSound::onEnable() {
    if (!engineSound || clip.empty() || engineSound->clip == clip) return;
    // True for a paused clip too, so that one also restarts.
    const bool wasPlaying = engineSound->clipInProgress();
    engineSound->clip = clip;
    if (wasPlaying) engineSound->play();
}

HW_REGISTER(EngineSound, "EngineSound") {
    c.field("engineSound", &EngineSound::engineSound).field("clip", &EngineSound::clip);
}

}  // namespace hw
