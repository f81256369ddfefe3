#pragma once
// Names of the scenes the front end loads, letter for letter as the scene files are named.
#include <string_view>

namespace hw::frontend::scenes {

inline constexpr const char* splash = "splash";
inline constexpr const char* Mainmenu = "Mainmenu";
inline constexpr const char* ModeScene = "ModeScene";
inline constexpr const char* LevelSelection = "LevelSelection";
// The level scenes: transport mode ("mode" 1) and parking mode ("mode" 2).
inline constexpr const char* GamePlay = "GamePlay";
inline constexpr const char* ParkingScene = "ParkingScene";
// The classic truck road, which no screen of the main road loads.
inline constexpr const char* Loading = "Loading";
inline constexpr const char* Menu = "Menu";
inline constexpr const char* TruckSelection = "Truck Selection";

}  // namespace hw::frontend::scenes
