#pragma once
// The player's volume settings: a master level and one level per audio group, each a
// whole percentage 0..100 stored in the preferences. They scale what the "Sound" switch
// lets through (the master volume, 0 or 1), so sound off still mutes everything.
#include <string_view>

namespace hw {

class Preferences;

/// Every audio source belongs to one group; a group's level scales all its sources.
enum class AudioGroup { Effects, Music };

/// Preference keys of the three levels (ints 0..100; a missing key means 100).
inline constexpr std::string_view kMasterVolumeKey = "masterVolume";
inline constexpr std::string_view kMusicVolumeKey = "musicVolume";
inline constexpr std::string_view kEffectsVolumeKey = "effectsVolume";

struct VolumeLevels {
    int master = 100;
    int music = 100;
    int effects = 100;

    /// The level of `group` as a gain, 0..1 (the master level not included).
    float gain(AudioGroup group) const;
    float masterGain() const;
    bool operator==(const VolumeLevels&) const = default;
};

/// The levels stored in `prefs`: a missing key reads 100, a value outside 0..100 is
/// clamped into it.
VolumeLevels readVolumeLevels(const Preferences& prefs);

/// "effects" or "music"; false for any other name.
bool audioGroupFromName(std::string_view name, AudioGroup& group);

}  // namespace hw
