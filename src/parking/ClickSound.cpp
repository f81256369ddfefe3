/*
 * Plays a one-shot clip on the holder's audio source; a null holder and a holder without a source
 * both end in the same log line and no sound.
 */
#include "parking/ClickSound.h"

#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"

namespace hw::parking {

void playClick(Runtime& runtime, SceneObject* holder, const std::string& clip) {
    AudioSource* source = holder ? holder->get<AudioSource>() : nullptr;
    if (!source) {
        runtime.log().line("click: no audio source on the object named \"Click\"");
        return;
    }
    source->playOneShot(clip);
}

}  // namespace hw::parking
