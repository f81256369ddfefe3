#pragma once
// The player's volume levels as the audio device applies them: a master level and one
// level per audio group, each a whole percentage 0..100 (the player's settings hold and
// store them; Runtime::applySettings hands them over). They scale what the "Sound"
// switch lets through (the master volume, 0 or 1), so sound off still mutes everything.
#include <string_view>

namespace hw {

/// Every audio source belongs to one group; a group's level scales all its sources.
enum class AudioGroup { Effects, Music };

struct VolumeLevels {
    int master = 100;
    int music = 100;
    int effects = 100;

    /// The level of `group` as a gain, 0..1 (the master level not included).
    float gain(AudioGroup group) const;
    float masterGain() const;
    bool operator==(const VolumeLevels&) const = default;
};

/// "effects" or "music"; false for any other name.
bool audioGroupFromName(std::string_view name, AudioGroup& group);

}  // namespace hw
