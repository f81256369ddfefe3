/*
 * Holds the default key table, the rules for changing it and the lookups that turn keys into
 * actions. Every table here is indexed by the numeric value of Action, so the enum, both name
 * lists and the slots must keep the same order. An edit goes through bind(), which refuses only a
 * wrong slot or kind of key; sharing a key between actions is allowed and is found afterwards by
 * conflicts() and conflicting(). During play, actionHeld() and actionDown() put the slots of one
 * action to Input.
 */
#include "platform/settings/Bindings.h"

#include <algorithm>

namespace hw {

namespace {
constexpr std::string_view kNames[] = {"Accelerate", "Reverse", "SteerLeft",     "SteerRight",
                                       "Handbrake",  "Pause",   "Help",          "Screenshot",
                                       "LeftIndicator", "RightIndicator", "CameraView"};
constexpr std::string_view kLabels[] = {"Accelerate",     "Brake / reverse", "Steer left", "Steer right",
                                        "Handbrake",      "Pause",           "Help",       "Screenshot",
                                        "Left indicator", "Right indicator", "Camera view"};
// The array lengths come from their initialisers, so an action added without its name or label
// stops the build. Swapped entries are not caught here.
static_assert(std::size(kNames) == kActionCount && std::size(kLabels) == kActionCount);
}  // namespace

std::string_view actionLabel(Action a) { return kLabels[static_cast<std::size_t>(a)]; }
std::string_view actionName(Action a) { return kNames[static_cast<std::size_t>(a)]; }

// The match is exact and case-sensitive, and is made against the stored names, not the labels:
// "SteerLeft" is found, "Steer left" is not.
std::optional<Action> actionFromName(std::string_view name) {
    for (std::size_t i = 0; i < kActionCount; ++i)
        if (kNames[i] == name) return static_cast<Action>(i);
    return std::nullopt;
}

Bindings Bindings::defaults() {
    Bindings b;
    auto set = [&](Action a, std::optional<Key> k1, std::optional<Key> k2, std::optional<Key> pad) {
        b.slots[static_cast<std::size_t>(a)] = {k1, k2, pad};
    };
    // The controller drives with its stick and triggers; its buttons add the rest.
    set(Action::Accelerate, Key::Up, Key::W, std::nullopt);
    set(Action::Reverse, Key::Down, Key::S, std::nullopt);
    set(Action::SteerLeft, Key::Left, Key::A, std::nullopt);
    set(Action::SteerRight, Key::Right, Key::D, std::nullopt);
    set(Action::Handbrake, Key::Space, std::nullopt, Key::PadX);
    set(Action::Pause, Key::P, std::nullopt, Key::PadStart);
    set(Action::Help, Key::F1, std::nullopt, Key::PadBack);
    set(Action::Screenshot, Key::F12, std::nullopt, Key::PadY);
    set(Action::LeftIndicator, Key::Q, std::nullopt, Key::PadLB);
    set(Action::RightIndicator, Key::E, std::nullopt, Key::PadRB);
    // The D-pad moves the focus in menus only; while driving, up on it changes the view.
    set(Action::CameraView, Key::C, std::nullopt, Key::PadUp);
    return b;
}

bool Bindings::bind(Action a, std::size_t slotIndex, Key key) {
    // Both sides must agree: slot 2 with Key::W gives true != false and is refused, as is slot 0
    // with Key::PadX. Slot 1 with Key::W gives false != false and passes.
    if (slotIndex >= kBindingSlots || (slotIndex == kPadSlot) != isPadKey(key)) return false;
    slots[static_cast<std::size_t>(a)][slotIndex] = key;
    return true;
}

bool Bindings::bound(Action a, Key key) const {
    const auto& s = slots[static_cast<std::size_t>(a)];
    // An empty optional never equals a key, so unbound slots cannot match.
    return std::any_of(s.begin(), s.end(), [&](const std::optional<Key>& k) { return k == key; });
}

// The action itself is skipped, so one key in both of its keyboard slots is no conflict. Results
// come in enum order.
std::vector<Action> Bindings::conflicts(Action a, Key key) const {
    std::vector<Action> out;
    for (std::size_t i = 0; i < kActionCount; ++i)
        if (static_cast<Action>(i) != a && bound(static_cast<Action>(i), key)) out.push_back(static_cast<Action>(i));
    return out;
}

std::vector<Action> Bindings::conflicting() const {
    std::vector<Action> out;
    for (std::size_t i = 0; i < kActionCount; ++i) {
        const auto a = static_cast<Action>(i);
        const auto& s = slots[i];
        // Empty slots are tested first, so two actions that both lack a second key do not clash.
        // When two actions share a key, both are listed.
        if (std::any_of(s.begin(), s.end(), [&](const std::optional<Key>& k) { return k && !conflicts(a, *k).empty(); }))
            out.push_back(a);
    }
    return out;
}

std::string bindingKeyText(const std::optional<Key>& key) { return key ? std::string(keyName(*key)) : std::string(); }

}  // namespace hw

namespace hw {

bool actionHeld(const Input& input, const Bindings& bindings, Action a) {
    for (const auto& k : bindings.slots[static_cast<std::size_t>(a)])
        if (k && input.keyHeld(*k)) return true;
    return false;
}

// One newly pressed key is enough, even while another key of the same action is already held.
bool actionDown(const Input& input, const Bindings& bindings, Action a) {
    for (const auto& k : bindings.slots[static_cast<std::size_t>(a)])
        if (k && input.keyDown(*k)) return true;
    return false;
}

}  // namespace hw
