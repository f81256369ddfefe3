#pragma once
// Process-wide static fields through which components of different scenes (or of one
// scene) talk. They live from process start to end, start at 0 / false, are never saved
// and survive every scene load.
//
// The storage lives here, in a namespace named after the component class that owns the
// field, so it exists before (and independently of) the classes. Each class makes the
// field reachable under its own name with a reference member, e.g. in LevelSelection:
//
//     static constexpr int& LevelNo = state::LevelSelection::LevelNo;
//
// after which `LevelSelection::LevelNo` and `state::LevelSelection::LevelNo` are the same
// int. The console reaches the fields by name through staticFields().
#include <span>
#include <string>
#include <string_view>

namespace hw::state {

namespace LevelSelection {
// The level in play, counted from 1.
inline int LevelNo = 0;
}  // namespace LevelSelection

namespace Controller_Script {
// Raised by the parking vehicle when it has crashed; consumed by Controller_Script.
inline bool failfalg = false;
// Raised by the parking vehicle at its parking spot; consumed by Controller_Script.
inline bool comflag = false;
// Mobile control type last chosen in the parking mode.
inline int controller = 0;
}  // namespace Controller_Script

namespace indicators {
// True while the matching on-screen button is held.
inline bool isLeft = false;
inline bool isRight = false;
inline bool isBrake = false;
// The brake flag was set by the player vehicle's braking rather than by the brake-light
// button: braking clears only what it set, also when that was in the previous scene (the
// brakes held into a level's end would otherwise leave the lamps lit in the next one).
// Not one of the console's fields.
inline bool litByBraking = false;
}  // namespace indicators

namespace TruckSelection {
// The vehicle picked on the truck road's selection screen: 0 none, 1 truck, 2 jeep, 3 van.
inline int vahical = 0;
}  // namespace TruckSelection

// The truck road's point triggers: raised when the player's vehicle reaches the point,
// cleared when a scene holding the trigger starts.
namespace LoadPoint {
inline bool detected = false;
}
namespace DropPoint {
inline bool detectedDrop = false;
}
namespace PickPointJeep {
inline bool jeepPickPoint = false;
}
namespace VanPickPoint {
inline bool vanPickPoint = false;
}

namespace uiButtons {
// Mobile control type last chosen in the transport mode.
inline int controller = 0;
}  // namespace uiButtons

namespace doorOpen {
// The next passenger to board at levels 5 and 9.
inline int lvl5menEnterCounter = 0;
inline int lvl9menEnterCounter = 0;
}  // namespace doorOpen

/// One static field as the console sees it: "Class.field", its kind and its storage.
struct StaticField {
    enum class Kind { Int, Bool };

    std::string_view name;
    Kind kind;
    int* intValue;    // set when kind is Int
    bool* boolValue;  // set when kind is Bool

    /// The value as text: decimal for ints, "true" or "false" for flags.
    std::string text() const;
    /// Sets the value from text: a decimal 32-bit int, or true/false/1/0 for flags.
    /// Anything else (garbage, out of range, trailing characters) is refused: returns
    /// false and leaves the value unchanged.
    bool setFromText(std::string_view text) const;
};

/// Every shared static field, in a fixed order.
std::span<const StaticField> staticFields();
/// The field named "Class.field" (e.g. "LevelSelection.LevelNo"), or nullptr.
const StaticField* findStatic(std::string_view name);
/// Sets every field back to its process-start value. For tests, which run many games
/// in one process; the game itself never resets them.
void resetStatics();

}  // namespace hw::state
