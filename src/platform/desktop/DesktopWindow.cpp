/*
 * Opens one SDL window with its OpenGL context and turns SDL events into game input. Control
 * enters through pump, which drains the event queue through handle and then samples the
 * controller's axes into state_. Keys and pad buttons both pass through queueKey, which also notes
 * them as held, so that losing focus can release them. Mouse and finger events become
 * PointerEvents for the caller's callback, with window positions mapped to the canvas. The
 * constructor stops at the first required step that fails, and the destructor undoes just what was
 * reached.
 */
#include "platform/desktop/DesktopWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/Input.h"
#include "platform/Runtime.h"

namespace hw {

namespace {

SDL_Window* win(void* w) { return static_cast<SDL_Window*>(w); }
SDL_GameController* pad(void* c) { return static_cast<SDL_GameController*>(c); }

// Keys without a match give nullopt and handle drops them. F11 is among these, since handle takes
// it for full screen.
std::optional<Key> keyFor(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) {
        // Letters in the Key enum are not in alphabetical order (W A S D come first).
        const char name[2] = {static_cast<char>('A' + (sym - SDLK_a)), 0};
        return keyFromName(name);
    }
    // Counts on the digits standing in a row in Key, as they do in SDL: SDLK_3 is 3 past SDLK_0,
    // so it becomes Num0 + 3. The F keys below work the same way.
    if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F10) return static_cast<Key>(static_cast<int>(Key::F1) + (sym - SDLK_F1));
    switch (sym) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Escape;  // a phone's back key arrives as this
        case SDLK_TAB: return Key::Tab;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_F12: return Key::F12;
        default: return std::nullopt;
    }
}

std::optional<Key> padKeyFor(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Key::PadA;
        case SDL_CONTROLLER_BUTTON_B: return Key::Escape;  // the back key, as Escape is
        case SDL_CONTROLLER_BUTTON_X: return Key::PadX;
        case SDL_CONTROLLER_BUTTON_Y: return Key::PadY;
        case SDL_CONTROLLER_BUTTON_START: return Key::PadStart;
        case SDL_CONTROLLER_BUTTON_BACK: return Key::PadBack;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::PadRight;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::PadLB;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::PadRB;
        default: return std::nullopt;
    }
}

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
constexpr float kStickDeadZone = 0.15f;

// Maps a raw axis to -1..1 with a dead zone in the middle. A raw 16384 is about 0.5, and (0.5 -
// 0.15) / 0.85 gives about 0.41; a raw 3000 is about 0.09 and gives 0.
float stick(Sint16 raw) {
    float v = static_cast<float>(raw) / 32767.0f;
    // The raw range reaches -32768, one step past -32767, which would divide to just under -1.
    if (v < -1) v = -1;
    if (std::fabs(v) < kStickDeadZone) return 0;
    // Rescale so the value still reaches 1 at full deflection.
    return (v - std::copysign(kStickDeadZone, v)) / (1 - kStickDeadZone);
}

float trigger(Sint16 raw) { return raw <= 0 ? 0.0f : static_cast<float>(raw) / 32767.0f; }

}  // namespace

DesktopWindow::DesktopWindow(const WindowOptions& options) {
    // Sub-systems are counted by SDL, so a second window (a test's) does not end the first.
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error_ = std::string("SDL could not start: ") + SDL_GetError();
        return;
    }
    // Set only after SDL has started, so that the destructor's quit matches a counted start.
    sdlStarted_ = true;
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        error_ = std::string("the window could not open: ") + SDL_GetError();
        return;
    }
    // Smaller than this and a dialog's buttons no longer fit.
    SDL_SetWindowMinimumSize(win(window_), 640, 360);
    context_ = SDL_GL_CreateContext(win(window_));
    if (!context_) {
        error_ = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        // Clearing window_ as well keeps the destructor from destroying the window twice.
        SDL_DestroyWindow(win(window_));
        window_ = nullptr;
        return;
    }
    SDL_GL_MakeCurrent(win(window_), context_);
    // Vsync is a wish: some drivers (Xvfb's) refuse it, and the loop still works.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // Stops at the first pad that opens; openController leaves controller_ null for a device it
    // can't use, so the search moves on.
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) openController(i);
}

// Goes in reverse of the start: the pad and the context need SDL and the window still there, and
// the subsystems quit last. Each step is skipped if the constructor never got that far.
DesktopWindow::~DesktopWindow() {
    closeController();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(win(window_));
    if (sdlStarted_) SDL_QuitSubSystem(kSubsystems);
}

void DesktopWindow::pump(Runtime& runtime,
                         const std::function<void(const PointerEvent&)>& onPointer) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(runtime, &e, onPointer);
    // Read once the queue is empty, so a pad unplugged in this batch is already closed and its old
    // axes are gone.
    readController();
}

void DesktopWindow::handle(Runtime& runtime, const void* sdlEvent,
                           const std::function<void(const PointerEvent&)>& onPointer) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    // Used for the mouse alone, so p.pointer stays 0 and the pointer fields of state_ follow just
    // the mouse; the finger events below leave them as they are.
    auto pointer = [&](PointerPhase phase, int x, int y) {
        int w = 0, h = 0;
        SDL_GetWindowSize(win(window_), &w, &h);  // mouse coordinates are window units
        PointerEvent p;
        p.phase = phase;
        p.windowX = x;
        p.windowY = y;
        p.canvas = windowToCanvas(static_cast<float>(x), static_cast<float>(y), w, h);
        state_.pointerX = p.canvas.x;
        state_.pointerY = p.canvas.y;
        // A drag counts as down too, because drags are only sent while the left button is held.
        state_.pointerDown = phase != PointerPhase::Release;
        if (onPointer) onPointer(p);
    };
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            // F11 never reaches the game: its press is used up here, its repeats end at the next
            // check and its release has no entry in keyFor.
            if (down && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                toggleFullscreen();
                break;
            }
            if (e.key.repeat) break;
            if (auto k = keyFor(e.key.keysym.sym)) queueKey(runtime, *k, down);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Pad buttons share the held-key record, so losing focus lets them go as well.
            if (auto k = padKeyFor(e.cbutton.button)) queueKey(runtime, *k, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers are pointers 1.. (pointer 0 is the mouse): several can hold
            // controls at once. Their place is a fraction of the window.
            const int id = fingerSlot(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            int w = 0, h = 0;
            SDL_GetWindowSize(win(window_), &w, &h);
            PointerEvent p;
            p.phase = e.type == SDL_FINGERDOWN ? PointerPhase::Press
                      : e.type == SDL_FINGERUP ? PointerPhase::Release
                                               : PointerPhase::Drag;
            p.pointer = id;
            // In a 1280 wide window, x = 0.25 lands at 320.
            p.windowX = static_cast<int>(e.tfinger.x * static_cast<float>(w));
            p.windowY = static_cast<int>(e.tfinger.y * static_cast<float>(h));
            p.canvas = windowToCanvas(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h), w, h);
            // The slot is free again before the callback runs; p keeps the id, so the release
            // still names the right pointer.
            if (e.type == SDL_FINGERUP) fingers_[static_cast<std::size_t>(id)] = {};
            if (onPointer) onPointer(p);
            break;
        }
        // SDL also sends touches as mouse events: the finger events above have them.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                pointer(PointerPhase::Press, e.button.x, e.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                pointer(PointerPhase::Release, e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            // Moving the mouse without the left button sends nothing, so the callback gets no
            // hover events.
            if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID)
                pointer(PointerPhase::Drag, e.motion.x, e.motion.y);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here cdevice.which is a device index, but on removal it is an instance id, hence the
            // different uses. While one pad is open another is ignored, so the open handle isn't
            // overwritten.
            if (!controller_) openController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controller_ && e.cdevice.which == controllerId_) {
                closeController();
                for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) openController(i);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Key-up events for keys held now will never come: let them go.
                    releaseHeldKeys(runtime);
                    runtime.queueFocus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    runtime.queueFocus(true);
                    runtime.queuePause(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!minimised_) runtime.queuePause(true);
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // Also sent after un-maximising: only a minimised window resumes.
                    if (minimised_) runtime.queuePause(false);
                    minimised_ = false;
                    break;
                default: break;
            }
            break;
        default: break;
    }
}

void DesktopWindow::queueKey(Runtime& runtime, Key key, bool down) {
    heldKeys_[static_cast<std::size_t>(key)] = down;
    runtime.input().queueKey(key, down);
}

// Sends a release for each key still marked down, then forgets them, so a second focus loss sends
// nothing more.
void DesktopWindow::releaseHeldKeys(Runtime& runtime) {
    for (std::size_t k = 0; k < heldKeys_.size(); ++k)
        if (heldKeys_[k]) runtime.input().queueKey(static_cast<Key>(k), false);
    heldKeys_.reset();
}

// A finger is known by its touch device and finger id together. It keeps its slot while it stays
// down: with slots 1 and 2 taken, lifting the first finger frees 1, the next press gets 1, and the
// other finger remains 2.
int DesktopWindow::fingerSlot(std::int64_t touch, std::int64_t finger, bool press) {
    for (std::size_t i = 1; i < fingers_.size(); ++i)
        if (fingers_[i].used && fingers_[i].touch == touch && fingers_[i].finger == finger) return static_cast<int>(i);
    if (!press) return -1;
    for (std::size_t i = 1; i < fingers_.size(); ++i)
        if (!fingers_[i].used) {
            fingers_[i] = {true, touch, finger};
            return static_cast<int>(i);
        }
    return -1;  // more fingers than pointers: the extra one is ignored
}

void DesktopWindow::setFullscreen(bool on) {
    if (fullscreen() != on) SDL_SetWindowFullscreen(win(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void DesktopWindow::setWindowSize(int width, int height) {
    if (fullscreen() || width <= 0 || height <= 0) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(win(window_), &w, &h);
    // An unchanged size returns before the centring, so a window the user has moved stays where it
    // is.
    if (w == width && h == height) return;
    SDL_SetWindowSize(win(window_), width, height);
    SDL_SetWindowPosition(win(window_), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void DesktopWindow::setVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

void DesktopWindow::windowSize(int& width, int& height) const { SDL_GetWindowSize(win(window_), &width, &height); }

// Works without a window: SDL counts subsystem starts, so the quit at the end leaves an open
// window's video running. On failure width and height keep their old values.
bool desktopSize(int& width, int& height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_Rect usable{};
    const bool ok = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    if (ok) {
        width = usable.w;
        height = usable.h;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

void DesktopWindow::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    controller_ = c;
    // Removal events name a pad by this instance id, not by its device index, which can shift as
    // devices come and go.
    controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
}

void DesktopWindow::closeController() {
    if (controller_) SDL_GameControllerClose(pad(controller_));
    controller_ = nullptr;
    controllerId_ = -1;
    // Resets the axes too; otherwise the last steering and throttle would stay in force after the
    // pad is gone.
    state_.controller = {};
}

void DesktopWindow::readController() {
    if (!controller_) return;
    auto& c = state_.controller;
    c.connected = true;
    c.steering = stick(SDL_GameControllerGetAxis(pad(controller_), SDL_CONTROLLER_AXIS_LEFTX));
    c.throttle = trigger(SDL_GameControllerGetAxis(pad(controller_), SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    c.brake = trigger(SDL_GameControllerGetAxis(pad(controller_), SDL_CONTROLLER_AXIS_TRIGGERLEFT));
}

void DesktopWindow::swap() { SDL_GL_SwapWindow(win(window_)); }

// Asks SDL each time rather than keeping a flag, so setFullscreen and toggleFullscreen start from
// the window's actual state.
bool DesktopWindow::fullscreen() const {
    return (SDL_GetWindowFlags(win(window_)) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void DesktopWindow::toggleFullscreen() {
    SDL_SetWindowFullscreen(win(window_), fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

int DesktopWindow::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(win(window_), &w, &h);
    return w;
}

int DesktopWindow::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(win(window_), &w, &h);
    return h;
}

}  // namespace hw
