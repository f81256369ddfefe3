// The desktop loop: opens and closes cleanly, writes its screenshot, and turns SDL's
// events into keys, focus and pause, UI clicks and the interstitial's close button.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "DisplayFixture.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/render/AdPlaceholders.h"
#include "support/TempFolder.h"

using namespace hw;

namespace {

// Runs the real desktop loop on a hidden window and drives it with made-up SDL events. A test
// builds its scene first, because runDesktop returns only when the loop has ended; what happens
// during the run is steered from the beforeStep hook, which picks its action by the runtime's
// frame count. The hook puts events on SDL's own queue and the loop reads them a frame later. What
// reached the game is noted as words in a listener, or in locals the hook captures, and compared
// after the loop returns.
struct Listener : Behaviour {
    std::vector<std::string> heard;
    void update() override {
        if (runtime().input().keyDown(Key::Space)) heard.push_back("space");
        if (runtime().input().keyUp(Key::Space)) heard.push_back("space up");
    }
    void onApplicationFocus(bool f) override { heard.push_back(f ? "focus" : "blur"); }
    void onApplicationPause(bool p) override { heard.push_back(p ? "pause" : "resume"); }
    void clicked() { heard.push_back("click"); }
};
// The button's onClick finds the operation by this string, so it must match the one given in
// buttonScene.
HW_REGISTER(Listener, "DisplayListener") { c.op("clicked", &Listener::clicked); }

// SDL_PushEvent takes a non-const pointer, hence the copy. SDL copies the event into its queue, so
// the local may go out of scope at once.
void push(const SDL_Event& e) {
    SDL_Event copy = e;
    SDL_PushEvent(&copy);
}

void key(SDL_Keycode sym, bool down) {
    // Zeroing the event leaves the repeat count at 0, so the press counts as a fresh one and not
    // as auto-repeat.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    push(e);
}

void windowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    push(e);
}

/// A left click at a reference-canvas point; the hidden test window is 1280x720, so
/// window units and canvas pixels agree.
void click(float x, float y) {
    // Press and release are queued together, so the loop meets both in one round of event reading
    // and must still make a click of them.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(x);
        e.button.y = static_cast<int>(y);
        push(e);
    }
}

// Without vsync the frames do not wait for a display. A frame count of 0 leaves the loop running
// until something else ends it.
DesktopOptions hiddenWindow(int frames) {
    DesktopOptions o;
    o.window.hidden = true;
    o.window.vsync = false;
    o.maxFrames = frames;
    return o;
}

/// A scene with a listener and a centred button bound to its "clicked" operation.
Listener& buttonScene(Runtime& rt) {
    Scene& s = rt.newScene("loop");
    SceneObject& root = s.createObject("Root");
    Listener& l = root.add<Listener>();
    SceneObject& canvas = s.createObject("Canvas");
    canvas.add<Canvas>();
    SceneObject& b = s.createObject("Button", &canvas);
    // Centred on the 1280x720 canvas, this covers x 540 to 740 and y 310 to 410: a click at (640,
    // 360) hits it and one at (20, 20) misses.
    b.add<UiRect>().size = {200, 100, 0};
    b.add<Image>();
    b.add<Button>().onClick.push_back({&l, "clicked", std::nullopt});
    s.activateAll();
    return l;
}

}  // namespace

TEST(DesktopLoop, OpensRunsAndClosesCleanly) {
    Runtime rt(hwtest::quietServices());
    buttonScene(rt);
    FrameReport report;
    DesktopOptions o = hiddenWindow(3);
    // The loop fills the report through this pointer, so the report has to outlive the run.
    o.report = &report;
    o.reportFrameTimes = true;
    EXPECT_EQ(runDesktop(rt, o), 0);
    EXPECT_EQ(report.frames, 3);
    EXPECT_EQ(rt.frameCount(), 3u);
    EXPECT_GT(report.medianFrameMs, 0);
    EXPECT_TRUE(rt.log().contains("median"));
    // Nothing of the window is left behind in the runtime.
    EXPECT_EQ(rt.renderer(), nullptr);
    EXPECT_FALSE(rt.os().urlOpener);
    EXPECT_FALSE(rt.os().awakeKeeper);
    // And a second window opens after the first has gone.
    EXPECT_EQ(runDesktop(rt, hiddenWindow(1)), 0);
}

TEST(DesktopLoop, EndsWhenTheGameQuitsOrTheWindowCloses) {
    Runtime rt(hwtest::quietServices());
    buttonScene(rt);
    DesktopOptions o = hiddenWindow(0);  // no frame limit
    o.beforeStep = [](Runtime& r, const DesktopInputState&) {
        // The hook runs before a step, when frameCount is the number of steps already done. At 2
        // the third step is still to come, and it runs with the quit event waiting in the queue.
        if (r.frameCount() == 2) {
            SDL_Event e{};
            e.type = SDL_QUIT;
            push(e);
        }
    };
    EXPECT_EQ(runDesktop(rt, o), 0);
    EXPECT_EQ(rt.frameCount(), 3u) << "the quit event is read at the start of frame 4";

    Runtime rt2(hwtest::quietServices());
    buttonScene(rt2);
    o.beforeStep = [](Runtime& r, const DesktopInputState&) {
        // Quitting from the hook does not cancel the step about to run: called after one step, it
        // lets the second finish, and the loop ends with a count of 2. These options have no frame
        // limit either, so the quit is what ends the run.
        if (r.frameCount() == 1) r.os().quit();
    };
    EXPECT_EQ(runDesktop(rt2, o), 0);
    EXPECT_EQ(rt2.frameCount(), 2u);
}

TEST(DesktopLoop, ScreenshotIsWrittenAsPngThenTheLoopEnds) {
    Runtime rt(hwtest::quietServices());
    buttonScene(rt);
    const testsupport::TempFolder folder("haulway-display-shot");
    const auto file = folder / "shot.png";
    // The limit of 100 is a backstop; the screenshot ends the loop after frame 4.
    DesktopOptions o = hiddenWindow(100);
    o.screenshotPath = file.string();
    o.screenshotAfterFrames = 4;
    FrameReport report;
    o.report = &report;
    EXPECT_EQ(runDesktop(rt, o), 0);
    EXPECT_EQ(rt.frameCount(), 4u);
    EXPECT_TRUE(report.screenshotWritten);
    std::ifstream in(file, std::ios::binary);
    // Zero-filled, so a file that cannot be read fails the comparison below instead of comparing
    // stray bytes.
    char sig[8] = {};
    in.read(sig, 8);
    // A PNG file starts with a non-text byte followed by the letters P, N, G, so the check begins
    // at index 1.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    std::filesystem::remove(file);

    o.screenshotPath = "/nonexistent-dir/shot.png";
    EXPECT_EQ(runDesktop(rt, o), 2) << "a screenshot that could not be written is an error";
}

TEST(DesktopLoop, KeysFocusAndMinimiseReachTheGame) {
    Runtime rt(hwtest::quietServices());
    Listener& l = buttonScene(rt);
    // The last events are pushed before the fifth step and read in frame 6, so eight frames leave
    // room for their effects.
    DesktopOptions o = hiddenWindow(8);
    // Events pushed before step n are read at the start of frame n + 1.
    o.beforeStep = [](Runtime& r, const DesktopInputState&) {
        switch (r.frameCount()) {
            case 0: key(SDLK_SPACE, true); break;
            case 1: windowEvent(SDL_WINDOWEVENT_FOCUS_LOST); break;  // space still held
            case 2: windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); break;
            case 3:
                windowEvent(SDL_WINDOWEVENT_MINIMIZED);
                windowEvent(SDL_WINDOWEVENT_MINIMIZED);  // once is enough
                break;
            case 4:
                windowEvent(SDL_WINDOWEVENT_RESTORED);
                windowEvent(SDL_WINDOWEVENT_RESTORED);  // un-maximising: not a resume
                break;
            default: break;
        }
    };
    ASSERT_EQ(runDesktop(rt, o), 0);
    // Losing focus lets go of the held key (its key-up would never come).
    std::vector<std::string> expected{"space", "blur", "space up", "focus", "resume", "pause", "resume"};
    // "blur" comes ahead of "space up" because the focus callback is heard before the update that
    // notices the released key. The doubled minimise and restore events each add one word.
    EXPECT_EQ(l.heard, expected);
}

TEST(DesktopLoop, MouseClicksButtonsUnlessTheInterstitialCardShows) {
    Runtime rt(hwtest::quietServices());
    Listener& l = buttonScene(rt);
    DesktopOptions o = hiddenWindow(7);
    // The close button's place is asked for and not written out, so the test still hits it if the
    // card's layout changes.
    ScreenRect close = interstitialCloseRect();
    bool cardClosedByMouse = false;
    o.beforeStep = [&](Runtime& r, const DesktopInputState&) {
        switch (r.frameCount()) {
            case 0: click(640, 360); break;  // the button: a click
            case 1: click(20, 20); break;    // beside it: nothing
            case 2:
                // The card is up before the click is even queued, so the click is read with the
                // card showing, although it lies on the button underneath.
                r.ads().showInterstitial();
                click(640, 360);             // the card takes it
                break;
            case 3: click(close.centerX(), close.centerY()); break;
            case 4:
                // The click on the close button was queued one frame earlier and has been read by
                // now, so the card must already be gone before the next click is pushed.
                cardClosedByMouse = !r.ads().interstitialShowing();
                click(640, 360);             // the button again
                break;
            default: break;
        }
    };
    ASSERT_EQ(runDesktop(rt, o), 0);
    EXPECT_TRUE(cardClosedByMouse);
    // Of the five clicks, the first and the last count. The one beside the button, the one on the
    // card and the one on its close button leave no word.
    EXPECT_EQ(l.heard, (std::vector<std::string>{"click", "click"}));
}

TEST(DesktopLoop, ControllerStickAndTriggersReachTheInputState) {
    // A virtual game controller, attached once the loop's window has started SDL. SDL
    // drops axis changes while no window has focus (the hidden one has none) unless told.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    Runtime rt(hwtest::quietServices());
    buttonScene(rt);
    DesktopOptions o = hiddenWindow(6);
    SDL_Joystick* stick = nullptr;
    std::vector<ControllerAxes> seen;
    o.beforeStep = [&](Runtime& r, const DesktopInputState& in) {
        // Recorded ahead of any change in the same call, so seen[n] is the state after n steps,
        // and an axis set at frame count 2 shows up in seen[3].
        seen.push_back(in.controller);
        if (r.frameCount() == 0) {
            int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                  SDL_CONTROLLER_BUTTON_MAX, 0);
            // A failed ASSERT inside a lambda leaves only the lambda. stick then stays null, which
            // is why the later blocks test it first.
            ASSERT_GE(index, 0) << SDL_GetError();
            stick = SDL_JoystickOpen(index);
        }
        if (stick && r.frameCount() == 2) {
            SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32767);
            SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
            // A released trigger has to be set to the minimum explicitly: left at 0, it would read
            // as half pressed.
            SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
        }
        if (stick && r.frameCount() == 4) {
            SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone
            SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
            // A virtual trigger's raw range is the full axis: its middle is half pressed.
            SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
        }
    };
    ASSERT_EQ(runDesktop(rt, o), 0);
    // SDL hints hold for the whole process, so this one is cleared for the tests that run after
    // it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_FALSE(seen[0].connected);
    ASSERT_TRUE(seen[2].connected) << "opened when it was plugged in";
    EXPECT_FLOAT_EQ(seen[3].steering, -1);
    EXPECT_FLOAT_EQ(seen[3].throttle, 1);
    EXPECT_FLOAT_EQ(seen[3].brake, 0);
    // 3000 of 32767 is about 0.09 of full travel, small enough to be read as no steering.
    EXPECT_FLOAT_EQ(seen[5].steering, 0);
    EXPECT_FLOAT_EQ(seen[5].throttle, 0) << "a released trigger rests at the axis minimum";
    // Raw 0 lies 32768 steps up a range of 65535, just over half, hence the tolerance.
    EXPECT_NEAR(seen[5].brake, 0.5f, 0.01f);
}

TEST(DesktopLoop, TheWindowFollowsTheDisplaySettingsAndIsRememberedAtTheEnd) {
    Runtime rt(hwtest::quietServices());
    buttonScene(rt);
    DesktopOptions o = hiddenWindow(30);
    o.rememberWindow = true;
    CanvasSize seen;
    o.beforeStep = [&](Runtime& r, const DesktopInputState&) {
        if (r.frameCount() == 2) {
            PlayerSettings s = r.playerSettings();
            s.window = {1024, 768};
            r.applySettings(s);
        }
        // Overwritten in each frame, so the checks see the canvas as it stood before the last
        // step, long after the resize.
        seen = r.canvas();
    };
    EXPECT_EQ(runDesktop(rt, o), 0);
    // A 4:3 window: the canvas grows taller, nothing stretches.
    EXPECT_NEAR(seen.width, 1280, 0.01f);
    // The width stays at 1280 and the height follows the window's shape: 1280 x 768 / 1024 = 960.
    EXPECT_NEAR(seen.height, 960, 0.01f);
    EXPECT_EQ(rt.prefs().getInt("windowWidth"), 1024);
    EXPECT_EQ(rt.prefs().getInt("windowHeight"), 768);
    EXPECT_EQ(rt.prefs().getInt("fullscreen"), 0);
}

TEST(DesktopLoop, EachFingerHoldsItsOwnButton) {
    Runtime rt(hwtest::quietServices());
    Scene& s = rt.newScene("touch");
    SceneObject& canvas = s.createObject("Canvas");
    canvas.add<Canvas>();
    Button* buttons[2] = {};
    for (int i = 0; i < 2; ++i) {
        SceneObject& b = s.createObject(i == 0 ? "Left" : "Right", &canvas);
        auto& r = b.add<UiRect>();
        // Offsets count from the canvas centre at x 640, so the buttons are centred at 340 and 940
        // and cover 240 to 440 and 840 to 1040.
        r.offset = {i == 0 ? -300.0f : 300.0f, 0, 0};
        r.size = {200, 200, 0};
        b.add<Image>();
        buttons[i] = &b.add<Button>();
    }
    s.activateAll();
    auto finger = [](Uint32 type, SDL_FingerID id, float x) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window, so callers divide pixels by 1280;
        // 0.5 is mid-height, on both buttons.
        e.tfinger.x = x;
        e.tfinger.y = 0.5f;
        push(e);
    };
    DesktopOptions o = hiddenWindow(8);
    bool bothHeld = false, leftStillHeld = false;
    o.beforeStep = [&](Runtime& r, const DesktopInputState&) {
        if (r.frameCount() == 1) {
            finger(SDL_FINGERDOWN, 7, 340.0f / 1280);   // on the left button
            finger(SDL_FINGERDOWN, 9, 940.0f / 1280);   // on the right one
        }
        if (r.frameCount() == 3) {
            // Read before the lift below is queued. Both touches were pushed two counts earlier,
            // so they have been read and a full step has run since; the check at count 5 leaves
            // the lift the same time.
            bothHeld = buttons[0]->held() && buttons[1]->held();
            finger(SDL_FINGERUP, 9, 940.0f / 1280);
        }
        if (r.frameCount() == 5) leftStillHeld = buttons[0]->held() && !buttons[1]->held();
    };
    EXPECT_EQ(runDesktop(rt, o), 0);
    EXPECT_TRUE(bothHeld) << "the second finger let go of the first one's button";
    EXPECT_TRUE(leftStillHeld) << "lifting one finger let go of the other's button";
}
