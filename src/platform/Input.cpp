#include "platform/Input.h"

#include <string>

namespace hw {

std::optional<Key> keyFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, Key> names[] = {
        {"Escape", Key::Escape}, {"Tab", Key::Tab},   {"Space", Key::Space}, {"Up", Key::Up},
        {"Down", Key::Down},     {"Left", Key::Left}, {"Right", Key::Right}, {"W", Key::W},
        {"A", Key::A},           {"S", Key::S},       {"D", Key::D},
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
}

}  // namespace hw
