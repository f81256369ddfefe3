#pragma once
// The desktop frame loop (for the app's main; backend-private otherwise): opens the
// window, installs the GL renderer and the OS hooks, then each frame polls the events,
// steps the runtime by the real frame time (clamped) - which renders world, UI and ads
// - and swaps. The mouse and every finger on a touch screen work as touch pointers on
// the UI; while an interstitial card shows, it takes every press and only its close
// button acts. The UI canvas follows the window's shape; the window follows the display
// settings when they change and F11 says what it did.
#include <functional>
#include <string>

#include "platform/desktop/DesktopInputState.h"
#include "platform/desktop/DesktopWindow.h"

namespace hw {

class Runtime;

struct FrameReport {
    int frames = 0;
    double medianFrameMs = 0;  ///< whole loop iterations (events, step, render, swap)
    double medianFrameCpuMs = 0;  ///< the same iterations' processor time on the loop's thread
    bool screenshotWritten = false;
    std::string glRenderer;    ///< the GL implementation that drew the frames
};

struct DesktopOptions {
    WindowOptions window;
    /// When set: after the frames or seconds below, the window's frame is written here
    /// as PNG and the loop ends.
    std::string screenshotPath;
    int screenshotAfterFrames = 0;     ///< 0 and 0 seconds: after the first frame
    float screenshotAfterSeconds = 0;  ///< real seconds
    int maxFrames = 0;                 ///< end after this many frames; 0: until closed
    float maxFrameSeconds = 0.1f;      ///< a longer frame (a stall, a drag) counts as this
    bool reportFrameTimes = false;     ///< log the median frame time when the loop ends
    /// Called after the events are read and before each step, with the devices' state
    /// (controller axes for the vehicle controller, for instance).
    std::function<void(Runtime&, const DesktopInputState&)> beforeStep;
    FrameReport* report = nullptr;     ///< filled when the loop ends, if given
    /// Store the window's size and mode in the player's settings when the loop ends
    /// (the game does; tests and tools leave the store alone).
    bool rememberWindow = false;
};

/// Runs until the window is closed, the game quits, or a limit above is reached.
/// Returns 0, or 1 when the window or renderer could not start, 2 when a requested
/// screenshot could not be written.
int runDesktop(Runtime& runtime, DesktopOptions options);

}  // namespace hw
