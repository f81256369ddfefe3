#pragma once
// Keyboard state for game code: which keys went down this frame and which are held.
// Backends (SDL, the console) queue key events; the runtime applies them at the start
// of each frame, so "down" lasts exactly one frame.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace hw {

enum class Key { Escape, Tab, Space, Up, Down, Left, Right, W, A, S, D, Count };

/// Analog driving axes from a game controller: throttle, reverse and brake 0..1,
/// steer -1..1.
enum class Axis { Throttle, Reverse, Brake, Steer, Count };

/// "Escape", "Tab", "Space", ... to a key; nullopt for an unknown name.
std::optional<Key> keyFromName(std::string_view name);

class Input {
public:
    /// True only in the frame in which the key went down.
    bool keyDown(Key k) const { return down_[index(k)]; }
    bool keyUp(Key k) const { return up_[index(k)]; }
    bool keyHeld(Key k) const { return held_[index(k)]; }

    float axis(Axis a) const { return axes_[static_cast<std::size_t>(a)]; }
    void setAxis(Axis a, float value) { axes_[static_cast<std::size_t>(a)] = value; }

    /// Queue a key change; applied at the start of the next frame.
    void queueKey(Key k, bool pressed) { queued_.push_back({k, pressed}); }
    /// Start of frame: last frame's edges end, queued changes apply.
    void beginFrame();

private:
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    struct Change { Key key; bool pressed; };
    std::array<bool, static_cast<std::size_t>(Key::Count)> down_{}, up_{}, held_{};
    std::vector<Change> queued_;
    std::array<float, static_cast<std::size_t>(Axis::Count)> axes_{};
};

}  // namespace hw
