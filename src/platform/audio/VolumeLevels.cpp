/*
 * Converts percentage levels to gains and names to groups, clamping levels when they are read, not
 * where they are stored: 130 gives gain 1.
 */
#include "platform/audio/VolumeLevels.h"

#include <algorithm>

namespace hw {

namespace {

int clampLevel(int level) { return std::clamp(level, 0, 100); }

}  // namespace

float VolumeLevels::gain(AudioGroup group) const {
    return static_cast<float>(clampLevel(group == AudioGroup::Music ? music : effects)) / 100.0f;
}

float VolumeLevels::masterGain() const { return static_cast<float>(clampLevel(master)) / 100.0f; }

// An unknown name leaves `group` as it was.
bool audioGroupFromName(std::string_view name, AudioGroup& group) {
    if (name == "effects") group = AudioGroup::Effects;
    else if (name == "music") group = AudioGroup::Music;
    else return false;
    return true;
}

}  // namespace hw
