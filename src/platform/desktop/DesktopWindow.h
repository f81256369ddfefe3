#pragma once
// The desktop window (backend-private: game code never includes this): an SDL2 window
// with an OpenGL 3.3 core context, and the event pump that turns SDL's events into the
// runtime's input, focus and pause events, pointer events and controller axes.
//
// Mapping of window events: focus lost -> focus(false); focus regained -> focus(true)
// then resume (pause(false)); minimise -> pause(true); restore -> pause(false); the
// window's close -> quitRequested().
#include <functional>
#include <string>

#include "platform/Input.h"
#include "platform/desktop/DesktopInputState.h"
#include "platform/desktop/CanvasMapping.h"

namespace hw {

class Runtime;

struct WindowOptions {
    std::string title = "Haulway";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool hidden = false;  ///< for off-screen work (tests, captures)
    bool vsync = true;
};

struct PointerEvent {
    PointerPhase phase = PointerPhase::Press;
    CanvasPoint canvas;  ///< reference-canvas pixels, origin top left
    int windowX = 0, windowY = 0;
};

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

    void* window_ = nullptr;
    void* context_ = nullptr;
    void* controller_ = nullptr;
    int controllerId_ = -1;
    std::string error_;
    DesktopInputState state_;
    unsigned heldKeys_ = 0;  ///< bit per hw::Key, to release them when focus goes
    bool quit_ = false;
    bool minimised_ = false;
    bool sdlStarted_ = false;
};

}  // namespace hw
