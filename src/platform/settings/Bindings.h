#pragma once
// The player's key bindings: for each game action two keyboard keys and one controller
// button, any of which may be unbound. Plain data: the settings store keeps it, Input
// reads it to answer "is the accelerator held", the controls page edits it.
//
// Menu keys are not actions: arrows and the D-pad move the focus, Enter, Space and the
// controller's A press, Escape and the controller's B go back, F11 toggles full screen.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.h"

namespace hw {

enum class Action {
    Accelerate, Reverse, SteerLeft, SteerRight, Handbrake, Pause, Help, Screenshot, LeftIndicator, RightIndicator,
    CameraView, Count
};

constexpr std::size_t kActionCount = static_cast<std::size_t>(Action::Count);
/// Slots per action: keyboard key 1, keyboard key 2, controller button.
constexpr std::size_t kBindingSlots = 3;
constexpr std::size_t kPadSlot = 2;

/// "Accelerate", "Steer left", ... as shown to players.
std::string_view actionLabel(Action a);
/// "Accelerate", "SteerLeft", ... as stored.
std::string_view actionName(Action a);
/// The action stored as `name`; nullopt for an unknown one.
std::optional<Action> actionFromName(std::string_view name);

struct Bindings {
    std::array<std::array<std::optional<Key>, kBindingSlots>, kActionCount> slots{};

    static Bindings defaults();

    const std::optional<Key>& slot(Action a, std::size_t i) const { return slots[static_cast<std::size_t>(a)][i]; }
    /// Binds `key` to the slot (a controller button only to the controller slot, a
    /// keyboard key only to a keyboard slot; false and nothing changed otherwise).
    bool bind(Action a, std::size_t slotIndex, Key key);
    void unbind(Action a, std::size_t slotIndex) { slots[static_cast<std::size_t>(a)][slotIndex].reset(); }
    /// Some slot of `a` holds `key`.
    bool bound(Action a, Key key) const;
    /// The other actions that also have `key` bound (a conflict the controls page shows).
    std::vector<Action> conflicts(Action a, Key key) const;
    /// Every action of which some key is also bound to another action.
    std::vector<Action> conflicting() const;

    bool operator==(const Bindings&) const = default;
};

/// Stored form of a slot: the key's name, "" when unbound.
std::string bindingKeyText(const std::optional<Key>& key);

}  // namespace hw

namespace hw {

/// Some key or button bound to `a` is held / went down this frame.
bool actionHeld(const Input& input, const Bindings& bindings, Action a);
bool actionDown(const Input& input, const Bindings& bindings, Action a);

}  // namespace hw
