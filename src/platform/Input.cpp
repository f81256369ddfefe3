/*
 * Turns queued key and pointer events into per-frame state, and maps keys to names and back.
 * Events wait in two queues until beginFrame ends the old edges, replays each queue in arrival
 * order and empties it. The name table is indexed by the numeric value of Key, so both directions
 * of the mapping depend on its order.
 */
#include "platform/Input.h"

#include <iterator>
#include <string>

namespace hw {

namespace {

struct KeyNames {
    std::string_view name, label;
};

// In the order of the Key enum.
constexpr KeyNames kKeyNames[] = {
    {"Escape", "Escape"}, {"Tab", "Tab"}, {"Space", "Space"}, {"Up", "Up arrow"}, {"Down", "Down arrow"},
    {"Left", "Left arrow"}, {"Right", "Right arrow"}, {"W", "W"}, {"A", "A"}, {"S", "S"}, {"D", "D"},
    {"Enter", "Enter"}, {"Backspace", "Backspace"}, {"LeftShift", "Left Shift"}, {"RightShift", "Right Shift"},
    {"LeftCtrl", "Left Ctrl"}, {"RightCtrl", "Right Ctrl"}, {"LeftAlt", "Left Alt"}, {"RightAlt", "Right Alt"},
    {"B", "B"}, {"C", "C"}, {"E", "E"}, {"F", "F"}, {"G", "G"}, {"H", "H"}, {"I", "I"}, {"J", "J"},
    {"K", "K"}, {"L", "L"}, {"M", "M"}, {"N", "N"}, {"O", "O"}, {"P", "P"}, {"Q", "Q"}, {"R", "R"},
    {"T", "T"}, {"U", "U"}, {"V", "V"}, {"X", "X"}, {"Y", "Y"}, {"Z", "Z"},
    {"Num0", "0"}, {"Num1", "1"}, {"Num2", "2"}, {"Num3", "3"}, {"Num4", "4"}, {"Num5", "5"},
    {"Num6", "6"}, {"Num7", "7"}, {"Num8", "8"}, {"Num9", "9"},
    {"F1", "F1"}, {"F2", "F2"}, {"F3", "F3"}, {"F4", "F4"}, {"F5", "F5"}, {"F6", "F6"}, {"F7", "F7"},
    {"F8", "F8"}, {"F9", "F9"}, {"F10", "F10"}, {"F12", "F12"},
    {"PadA", "Controller A"}, {"PadB", "Controller B"}, {"PadX", "Controller X"}, {"PadY", "Controller Y"},
    {"PadStart", "Controller Start"}, {"PadBack", "Controller Back"}, {"PadUp", "D-pad up"},
    {"PadDown", "D-pad down"}, {"PadLeft", "D-pad left"}, {"PadRight", "D-pad right"},
    {"PadLB", "Controller LB"}, {"PadRB", "Controller RB"},
};
// Only the count is checked: a key added at one place in the enum and at another in the table
// still compiles, and the names in between shift.
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Count), "a name for every key");

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kKeyNames); ++i)
        if (kKeyNames[i].name == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view keyName(Key k) {
    auto i = static_cast<std::size_t>(k);
    // Key::Count is one past the last entry, so the bounds test gives it an empty name.
    return i < std::size(kKeyNames) ? kKeyNames[i].name : std::string_view{};
}

std::string_view keyLabel(Key k) {
    auto i = static_cast<std::size_t>(k);
    return i < std::size(kKeyNames) ? kKeyNames[i].label : std::string_view{};
}

std::optional<Key> Input::anyKeyDown() const {
    // A press taken by consumeKey is already cleared from down_, so it is not reported here.
    for (std::size_t i = 0; i < down_.size(); ++i)
        if (down_[i]) return static_cast<Key>(i);
    return std::nullopt;
}

void Input::beginFrame() {
    down_.fill(false);
    up_.fill(false);
    for (auto& c : queued_) {
        auto i = index(c.key);
        // Edges are judged against held_, which changes with each event. A repeated press of a
        // held key gives no new down edge, while a press and release queued for one frame set both
        // down and up and leave the key not held.
        if (c.pressed && !held_[i]) down_[i] = true;
        if (!c.pressed && held_[i]) up_[i] = true;
        held_[i] = c.pressed;
    }
    queued_.clear();

    for (PointerState& p : pointers_) p.pressed = p.released = false;
    for (const auto& c : queuedPointer_) {
        // queuePointer admits only ids 0 to 10, so the index stays inside the array.
        PointerState& pointer_ = pointers_[static_cast<std::size_t>(c.id)];
        pointer_.x = c.x;
        pointer_.y = c.y;
        if (c.phase == PointerPhase::Press) {
            // A press and release within one frame still shows both edges.
            pointer_.pressed = true;
            pointer_.held = true;
            pointer_.pressX = c.x;
            pointer_.pressY = c.y;
        } else if (c.phase == PointerPhase::Release && pointer_.held) {
            pointer_.held = false;
            pointer_.released = true;
        }
    }
    queuedPointer_.clear();
}

}  // namespace hw
