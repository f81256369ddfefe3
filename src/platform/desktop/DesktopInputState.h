#pragma once
// What the desktop's devices say this frame, beyond the keys that go to hw::Input:
// the game controller's axes and the mouse used as a touch pointer. Plain data, so the
// app and the vehicle controller can read it without seeing SDL.
namespace hw {

struct ControllerAxes {
    bool connected = false;
    float steering = 0;  ///< left stick x, -1 (left) .. 1 (right), small dead zone removed
    float throttle = 0;  ///< right trigger, 0 .. 1
    float brake = 0;     ///< left trigger, 0 .. 1
};

struct DesktopInputState {
    ControllerAxes controller;
    bool pointerDown = false;
    float pointerX = 0, pointerY = 0;  ///< reference-canvas pixels, origin top left
};

}  // namespace hw
