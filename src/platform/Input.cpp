#include "platform/Input.h"

#include <string>

namespace hw {

std::optional<Key> keyFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, Key> names[] = {
        {"Escape", Key::Escape}, {"Tab", Key::Tab},   {"Space", Key::Space}, {"Up", Key::Up},
        {"Down", Key::Down},     {"Left", Key::Left}, {"Right", Key::Right}, {"W", Key::W},
        {"A", Key::A},           {"S", Key::S},       {"D", Key::D},     {"C", Key::C},
    };
    for (auto& [n, k] : names)
        if (n == name) return k;
    return std::nullopt;
}

void Input::beginFrame() {
    down_.fill(false);
    up_.fill(false);
    for (auto& c : queued_) {
        auto i = index(c.key);
        if (c.pressed && !held_[i]) down_[i] = true;
        if (!c.pressed && held_[i]) up_[i] = true;
        held_[i] = c.pressed;
    }
    queued_.clear();

    pointer_.pressed = pointer_.released = false;
    for (const auto& c : queuedPointer_) {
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
