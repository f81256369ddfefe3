#include "platform/audio/VolumeLevels.h"

#include <algorithm>

#include "platform/prefs/Preferences.h"

namespace hw {

namespace {

int clampLevel(int level) { return std::clamp(level, 0, 100); }

int readLevel(const Preferences& prefs, std::string_view key) {
    return prefs.has(key) ? clampLevel(prefs.getInt(key)) : 100;
}

}  // namespace

float VolumeLevels::gain(AudioGroup group) const {
    return static_cast<float>(clampLevel(group == AudioGroup::Music ? music : effects)) / 100.0f;
}

float VolumeLevels::masterGain() const { return static_cast<float>(clampLevel(master)) / 100.0f; }

VolumeLevels readVolumeLevels(const Preferences& prefs) {
    return {readLevel(prefs, kMasterVolumeKey), readLevel(prefs, kMusicVolumeKey),
            readLevel(prefs, kEffectsVolumeKey)};
}

bool audioGroupFromName(std::string_view name, AudioGroup& group) {
    if (name == "effects") group = AudioGroup::Effects;
    else if (name == "music") group = AudioGroup::Music;
    else return false;
    return true;
}

}  // namespace hw
