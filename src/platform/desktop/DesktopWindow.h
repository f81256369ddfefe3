#pragma once
// The desktop window (backend-private: game code never includes this): an SDL2 window
// with an OpenGL 3.3 core context, and the event pump that turns SDL's events into the
// runtime's input, focus and pause events, pointer events and controller axes.
//
// Mapping of window events: focus lost -> focus(false); focus regained -> focus(true)
// then resume (pause(false)); minimise -> pause(true); restore -> pause(false); the
// window's close -> quitRequested().
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Input.h"
#include "platform/desktop/DesktopInputState.h"
#include "platform/desktop/CanvasMapping.h"

namespace hw {

class Runtime;

struct WindowOptions {
    std::string title = "Haulway";
    int width = 1280;   ///< window units
    int height = 720;
    bool fullscreen = false;
    bool hidden = false;  ///< for off-screen work (tests, captures)
    bool vsync = true;
};

struct PointerEvent {
    PointerPhase phase = PointerPhase::Press;
    int pointer = 0;     ///< 0 the mouse, 1.. a finger (see Input::pointer(id))
    CanvasPoint canvas;  ///< reference-canvas pixels, origin top left
    int windowX = 0, windowY = 0;
};

/// The usable size of the main desktop in window units; false when it cannot be known.
bool desktopSize(int& width, int& height);

class DesktopWindow {
public:
    /// Opens the window and its context; check ok() (error() says why not).
    explicit DesktopWindow(const WindowOptions& options = {});
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    bool ok() const { return window_ != nullptr && context_ != nullptr; }
    const std::string& error() const { return error_; }

    /// Handles every waiting event: keys and app events go to `runtime`, pointer events
    /// to `onPointer`. Controller axes are read afterwards.
    void pump(Runtime& runtime, const std::function<void(const PointerEvent&)>& onPointer);
    bool quitRequested() const { return quit_; }
    const DesktopInputState& inputState() const { return state_; }

    void swap();
    void toggleFullscreen();
    bool fullscreen() const;
    void setFullscreen(bool on);
    /// A new size for the window (not while full screen), centred on the desktop.
    void setWindowSize(int width, int height);
    void setVsync(bool on);
    /// The window's size in window units (the mouse's), which high-DPI screens make
    /// smaller than the drawable size.
    void windowSize(int& width, int& height) const;
    /// Size of the drawable area in pixels.
    int width() const;
    int height() const;

    /// SDL handles, for the renderer's ImGui set-up only.
    void* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }

private:
    void handle(Runtime& runtime, const void* sdlEvent,
                const std::function<void(const PointerEvent&)>& onPointer);
    void openController(int deviceIndex);
    void closeController();
    void readController();
    void releaseHeldKeys(Runtime& runtime);
    void queueKey(Runtime& runtime, Key key, bool down);
    /// The pointer id of a finger; a press takes a free one. -1 when none is free.
    int fingerSlot(std::int64_t touch, std::int64_t finger, bool press);

    void* window_ = nullptr;
    void* context_ = nullptr;
    void* controller_ = nullptr;
    int controllerId_ = -1;
    std::string error_;
    DesktopInputState state_;
    std::bitset<static_cast<std::size_t>(Key::Count)> heldKeys_;  ///< to release them when focus goes
    struct Finger {
        bool used = false;
        std::int64_t touch = 0, finger = 0;
    };
    std::array<Finger, Input::kMaxPointers> fingers_{};
    bool quit_ = false;
    bool minimised_ = false;
    bool sdlStarted_ = false;
};

}  // namespace hw
