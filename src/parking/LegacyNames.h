#pragma once
// Names of the truck road's scenes and of the object that plays its button clicks.
namespace hw::parking::legacy {

inline constexpr const char* Loading = "Loading";
inline constexpr const char* Menu = "Menu";
inline constexpr const char* TruckSelection = "Truck Selection";
// Every button of the truck road plays its click on the audio source of this object.
inline constexpr const char* ClickObject = "Click";

}  // namespace hw::parking::legacy
