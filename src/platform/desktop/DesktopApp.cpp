/*
 * Runs the game in a desktop window from start-up to tear-down. Each pass of the loop reads
 * events, reconciles the window with the player's settings, steps the runtime, captures the frame
 * if asked, swaps, and measures the time that sets the next step's length. The remembered settings
 * revision and fullscreen flag show which side changed, so a change copied one way is not taken
 * for a new one coming back.
 */
#include "platform/desktop/DesktopApp.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/Runtime.h"
#include "platform/desktop/DesktopOs.h"
#include "platform/desktop/PointerRouter.h"
#include "platform/os/ProcessorTime.h"
#include "platform/os/SceneHeapTrim.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/ImageFile.h"
#include "platform/settings/PlayerSettings.h"
#include "platform/ui/UiLayout.h"

namespace hw {

namespace {

/// The window follows the display settings: full screen, size, vsync.
void applyDisplay(DesktopWindow& window, const PlayerSettings& s) {
    window.setFullscreen(s.fullscreen);
    // A stored width of 0 or less leaves the window at its current size.
    if (!s.fullscreen && s.window.width > 0) window.setWindowSize(s.window.width, s.window.height);
    window.setVsync(s.vsync);
}

/// Keeps the window's last size and mode for the next run (and for the display page).
void rememberWindow(Runtime& runtime, const DesktopWindow& window) {
    PlayerSettings s = runtime.playerSettings();
    s.fullscreen = window.fullscreen();
    // The size is taken only in window mode, so the last windowed size survives a full-screen
    // session.
    if (!s.fullscreen) {
        int w = 0, h = 0;
        window.windowSize(w, h);
        if (w > 0 && h > 0) s.window = {w, h};
    }
    // The comparison uses the clamped copy, so settings that differ only before clamping are not
    // applied again.
    if (!(clamped(s) == runtime.playerSettings())) runtime.applySettings(s);
}

// Takes a copy because nth_element reorders it. For {4, 1, 3, 2} the element at index 2 becomes 3,
// the largest before it is 2, and the result is 2.5.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    if (v.size() % 2) return *mid;
    double upper = *mid;
    return (upper + *std::max_element(v.begin(), mid)) / 2;
}

}  // namespace

int runDesktop(Runtime& runtime, DesktopOptions options) {
    DesktopWindow window(options.window);
    if (!window.ok()) {
        runtime.log().line("desktop: " + window.error());
        return 1;
    }
    auto renderer = std::make_unique<GlRenderer>(window);
    if (!renderer->init()) {
        runtime.log().line("desktop: " + renderer->error());
        return 1;
    }
    // Ownership moves to the runtime on the next line; this plain pointer is used only inside the
    // loop, before the renderer is released.
    GlRenderer* gl = renderer.get();
    runtime.setRenderer(std::move(renderer));
    installDesktopOs(runtime.os(), runtime.log());
    // The card stays until the player closes it.
    runtime.ads().setAutoClose(false);

    PointerRouter router(runtime);
    std::uint64_t settingsSeen = runtime.settingsRevision();
    bool wasFullscreen = window.fullscreen();
    std::function<void(const PointerEvent&)> onPointer = [&router](const PointerEvent& e) { router(e); };
    using Clock = std::chrono::steady_clock;
    std::vector<double> frameMs, frameCpuMs;
    SceneHeapTrim heapTrim;
    int result = 0;
    bool screenshotDone = false;
    double elapsed = 0;
    float dt = 1.0f / 60;
    auto last = Clock::now();
    double lastCpu = 1000 * threadCpuSeconds();

    while (!window.quitRequested() && !runtime.os().quitRequested()) {
        runtime.setCanvas(canvasFor(window.width(), window.height()));
        window.pump(runtime, onPointer);
        if (window.quitRequested()) break;
        // Reading the events can resize the window, so the canvas is set again before the step.
        runtime.setCanvas(canvasFor(window.width(), window.height()));
        if (window.fullscreen() != wasFullscreen) {
            // F11 (or the desktop) changed the mode: say so, and keep it.
            wasFullscreen = window.fullscreen();
            runtime.notify(wasFullscreen ? "Full screen - F11 to leave" : "Window - F11 for full screen");
            rememberWindow(runtime, window);
            // Marks any revision made by rememberWindow as seen, so the block below does not apply
            // the player's own mode change back to the window.
            settingsSeen = runtime.settingsRevision();
        }
        if (runtime.settingsRevision() != settingsSeen) {
            settingsSeen = runtime.settingsRevision();
            applyDisplay(window, runtime.playerSettings());
            // Keeps a mode change made through the settings from being announced as an F11 press
            // on the next pass.
            wasFullscreen = window.fullscreen();
        }
        if (options.beforeStep) options.beforeStep(runtime, window.inputState());
        runtime.step(dt);
        elapsed += dt;
        // The current frame is not in frameMs yet, hence the + 1: with maxFrames 1 the loop ends
        // after one frame.
        int frames = static_cast<int>(frameMs.size()) + 1;

        bool wantShot = !options.screenshotPath.empty() && !screenshotDone;
        if (wantShot) {
            bool due = options.screenshotAfterFrames > 0 || options.screenshotAfterSeconds > 0
                           ? (options.screenshotAfterFrames > 0 && frames >= options.screenshotAfterFrames) ||
                                 (options.screenshotAfterSeconds > 0 && elapsed >= options.screenshotAfterSeconds)
                           : true;
            if (due) {
                std::vector<unsigned char> rgba;
                int w = 0, h = 0;
                // Set before the attempt, so a failed write ends the loop with result 2 instead of
                // being retried each frame.
                screenshotDone = true;
                // The read must come before the swap, after which the back buffer's contents are
                // undefined.
                if (gl->readBackBuffer(w, h, rgba) && writeImage(options.screenshotPath, w, h, rgba)) {
                    runtime.log().line("desktop: screenshot " + options.screenshotPath);
                } else {
                    runtime.log().line("desktop: screenshot could not be written to " + options.screenshotPath);
                    result = 2;
                }
            }
        }
        window.swap();
        heapTrim.afterFrame(runtime.sceneLoadCount());

        auto now = Clock::now();
        double seconds = std::chrono::duration<double>(now - last).count();
        last = now;
        frameMs.push_back(seconds * 1000);
        const double cpu = 1000 * threadCpuSeconds();
        frameCpuMs.push_back(cpu - lastCpu);
        lastCpu = cpu;
        // Only the step is limited; the recorded times are not. With the default 0.1, a stall of
        // 0.35 s is recorded as 350 ms but advances the game by 0.1 s.
        dt = static_cast<float>(std::min<double>(seconds, options.maxFrameSeconds));
        if (screenshotDone) break;
        if (options.maxFrames > 0 && frames >= options.maxFrames) break;
    }

    FrameReport report;
    report.frames = static_cast<int>(frameMs.size());
    report.medianFrameMs = median(frameMs);
    report.medianFrameCpuMs = median(frameCpuMs);
    report.screenshotWritten = screenshotDone && result == 0;
    // glGetString needs a current context, so this comes before the renderer and window go; a null
    // result leaves the name empty.
    if (const GLubyte* name = glGetString(GL_RENDERER)) report.glRenderer = reinterpret_cast<const char*>(name);
    if (options.reportFrameTimes)
        runtime.log().line("desktop: " + std::to_string(report.frames) + " frames, median " +
                           std::to_string(report.medianFrameMs) + " ms");
    if (options.report) *options.report = report;

    if (options.rememberWindow) rememberWindow(runtime, window);
    // The renderer's GL objects go while the context is still current.
    runtime.setRenderer(nullptr);
    removeDesktopOs(runtime.os());
    runtime.ads().setAutoClose(true);
    return result;
}

}  // namespace hw
