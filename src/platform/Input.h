#pragma once
// Keyboard and pointer state for game code: which keys went down this frame and which
// are held, and where the touch pointer (the mouse on the desktop) is and whether it is
// pressed. Backends (SDL, the console) queue key and pointer events; the runtime applies
// them at the start of each frame, so "down", "pressed" and "released" last exactly one
// frame while the held state and the pointer's position carry on from frame to frame.
//
// Keys include a game controller's buttons (Pad...): the desktop sends them like keys.
// The controller's B button arrives as Escape, the back key. Game actions (driving,
// pause, help, screenshot) are read through the player's bindings (Bindings.h).
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace hw {

enum class Key {
    Escape, Tab, Space, Up, Down, Left, Right, W, A, S, D,
    Enter, Backspace, LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    B, C, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, T, U, V, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F12,
    PadA, PadB, PadX, PadY, PadStart, PadBack, PadUp, PadDown, PadLeft, PadRight, PadLB, PadRB,
    Count
};

/// The controller's buttons are keys from PadA on.
inline bool isPadKey(Key k) { return k >= Key::PadA && k < Key::Count; }

/// A pointer event: pressed, moved while pressed, released.
enum class PointerPhase { Press, Drag, Release };

/// Analog driving axes from a game controller: throttle, reverse and brake 0..1,
/// steer -1..1.
enum class Axis { Throttle, Reverse, Brake, Steer, Count };

/// "Escape", "Tab", "Space", "W", "Num1", "F1", "PadA", ... to a key; nullopt for an unknown name.
std::optional<Key> keyFromName(std::string_view name);
/// The name keyFromName reads ("" for Key::Count).
std::string_view keyName(Key k);
/// The name shown to players ("Up arrow", "1", "Controller A").
std::string_view keyLabel(Key k);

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
    /// The first key (in enum order) that went down this frame, if any.
    std::optional<Key> anyKeyDown() const;
    /// Takes this frame's press of `k` away from everyone who reads input after it
    /// (a key that a dialog or a key capture has used).
    void consumeKey(Key k) { down_[index(k)] = false; }

    float axis(Axis a) const { return axes_[static_cast<std::size_t>(a)]; }
    void setAxis(Axis a, float value) { axes_[static_cast<std::size_t>(a)] = value; }

    /// Queue a key change; applied at the start of the next frame.
    void queueKey(Key k, bool pressed) { queued_.push_back({k, pressed}); }
    /// Pointer 0: the mouse, or the console's touch.
    const PointerState& pointer() const { return pointers_[0]; }
    /// Several pointers at once: 0 the mouse, 1.. the fingers on a touch screen. Each
    /// keeps its own press, position and release.
    static constexpr int kMaxPointers = 11;
    const PointerState& pointer(int id) const { return pointers_[static_cast<std::size_t>(id)]; }
    /// Queue a press, drag or release of pointer `id` (0..kMaxPointers-1; others are
    /// ignored) at (x, y); applied at the start of the next frame. A drag or release
    /// without a press only moves the pointer.
    void queuePointer(PointerPhase phase, float x, float y, int id = 0) {
        if (id >= 0 && id < kMaxPointers) queuedPointer_.push_back({phase, x, y, id});
    }

    /// Start of frame: last frame's edges end, queued changes apply.
    void beginFrame();

private:
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    struct Change { Key key; bool pressed; };
    std::array<bool, static_cast<std::size_t>(Key::Count)> down_{}, up_{}, held_{};
    std::vector<Change> queued_;
    struct PointerChange { PointerPhase phase; float x, y; int id; };
    std::vector<PointerChange> queuedPointer_;
    std::array<PointerState, kMaxPointers> pointers_{};
    std::array<float, static_cast<std::size_t>(Axis::Count)> axes_{};
};

}  // namespace hw
