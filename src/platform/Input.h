#pragma once
// Keyboard and pointer state for game code: which keys went down this frame and which
// are held, and where the touch pointer (the mouse on the desktop) is and whether it is
// pressed. Backends (SDL, the console) queue key and pointer events; the runtime applies
// them at the start of each frame, so "down", "pressed" and "released" last exactly one
// frame while the held state and the pointer's position carry on from frame to frame.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace hw {

enum class Key { Escape, Tab, Space, Up, Down, Left, Right, W, A, S, D, C, Count };

/// A pointer event: pressed, moved while pressed, released.
enum class PointerPhase { Press, Drag, Release };

/// Analog driving axes from a game controller: throttle, reverse and brake 0..1,
/// steer -1..1.
enum class Axis { Throttle, Reverse, Brake, Steer, Count };

/// "Escape", "Tab", "Space", ... to a key; nullopt for an unknown name.
std::optional<Key> keyFromName(std::string_view name);

/// The touch pointer as of this frame, on the 1280x720 reference canvas (see UiLayout.h).
struct PointerState {
    bool held = false;      ///< pressed and not yet released
    bool pressed = false;   ///< went down this frame (at pressX, pressY)
    bool released = false;  ///< went up this frame
    float x = 0, y = 0;     ///< the latest position (where it went up, once released)
    float pressX = 0, pressY = 0;  ///< where the latest press began
};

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
    const PointerState& pointer() const { return pointer_; }
    /// Queue a pointer press, drag or release at (x, y); applied at the start of the
    /// next frame. A drag or release without a press only moves the pointer.
    void queuePointer(PointerPhase phase, float x, float y) { queuedPointer_.push_back({phase, x, y}); }

    /// Start of frame: last frame's edges end, queued changes apply.
    void beginFrame();

private:
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    struct Change { Key key; bool pressed; };
    std::array<bool, static_cast<std::size_t>(Key::Count)> down_{}, up_{}, held_{};
    std::vector<Change> queued_;
    struct PointerChange { PointerPhase phase; float x, y; };
    std::vector<PointerChange> queuedPointer_;
    PointerState pointer_;
    std::array<float, static_cast<std::size_t>(Axis::Count)> axes_{};
};

}  // namespace hw
