#pragma once
// The icons the game draws itself (an Image's "icon" field names one).
#include <array>
#include <string_view>

namespace hw {

inline constexpr std::array<std::string_view, 15> kIconNames{
    "star", "lock", "play", "pause", "settings", "sound", "mute", "arrow", "door", "indicator", "camera", "bus",
    "brake", "pedal", "steering"};

inline bool isIconName(std::string_view name) {
    for (std::string_view n : kIconNames)
        if (n == name) return true;
    return false;
}

}  // namespace hw
