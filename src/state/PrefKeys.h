#pragma once
// Names of the keys in the preferences store, letter for letter as stored (note the
// double l of "ControllType" and "LevelOpensmodetwo" in one word). Keys are
// case-sensitive; a missing integer key reads 0, a missing string key "".
#include <array>
#include <string_view>

namespace hw::keys {

// int: 1 sound on, 0 sound off; the splash screen turns it back on at every launch.
inline constexpr std::string_view Sound = "Sound";
// int: 1 once the player accepted the privacy policy.
inline constexpr std::string_view permission = "permission";
// int: 1 transport mode (scene "GamePlay"), 2 parking mode (scene "ParkingScene").
inline constexpr std::string_view mode = "mode";
// int: the transport level last chosen or advanced to, 1 to 10.
inline constexpr std::string_view CurrentLevels = "CurrentLevels";
// int: highest unlocked transport level; 11 once level 10 is won.
inline constexpr std::string_view LevelOpens = "LevelOpens";
// int: the parking level last chosen or advanced to, 1 to 10.
inline constexpr std::string_view ModetwoCurrentLevels = "ModetwoCurrentLevels";
// int: highest unlocked parking level.
inline constexpr std::string_view LevelOpensmodetwo = "LevelOpensmodetwo";
// int: parking steering control last chosen, 0 left/right buttons, 2 steering wheel.
inline constexpr std::string_view ControllType = "ControllType";
// string: legacy control choice, "Button", "Tilt" or "Steering".
inline constexpr std::string_view Control = "Control";
// int: 0 lets the typed-text effect play its letter sound; nothing writes it.
inline constexpr std::string_view Music = "Music";

// Every key, for the console and the tests.
inline constexpr std::array<std::string_view, 10> all{
    Sound, permission, mode, CurrentLevels, LevelOpens,
    ModetwoCurrentLevels, LevelOpensmodetwo, ControllType, Control, Music};

}  // namespace hw::keys
