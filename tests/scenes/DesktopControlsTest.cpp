// The level played from the desktop: P and the controller's Start pause through the pause
// button, rebound keys drive the vehicle (and the old ones no longer do), and two fingers
// hold the accelerator and turn the wheel at once while the mouse stays a pointer too.
#include "GamePlayFixture.h"

#include "platform/desktop/PointerRouter.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/ui/UiLayout.h"

using namespace gameplaytest;

namespace {

class DesktopLevel : public GamePlayScene {
protected:
    void drive() {
        start(1);
        run("advance 1.6");
        run("call @uiButtons offSprite");
        run("advance 0.5");
    }
    void advance(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) rt.step(kFrame);
    }
    void tapKey(Key k) {
        rt.input().queueKey(k, true);
        rt.step(kFrame);
        rt.input().queueKey(k, false);
        rt.step(kFrame);
    }
    float travelled(Key held, float seconds) {
        SceneObject* player = rt.findWithTag("Player");
        EXPECT_NE(player, nullptr);
        if (!player) return 0;
        const Flat before = flat(player->position());
        rt.input().queueKey(held, true);
        advance(seconds);
        rt.input().queueKey(held, false);
        rt.step(kFrame);
        return dist(flat(player->position()), before);
    }
    ScreenRect rectOf(const std::string& path) {
        auto e = uiElementOf(rt.scene(), *rt.scene().findByPath(path));
        EXPECT_TRUE(e.has_value()) << path;
        return e ? e->rect : ScreenRect{};
    }
    PointerEvent finger(int id, PointerPhase phase, float x, float y) {
        PointerEvent e;
        e.pointer = id;
        e.phase = phase;
        e.canvas = {x, y};
        return e;
    }
};

}  // namespace

TEST_F(DesktopLevel, PAndStartPauseAsThePauseButtonDoes) {
    start(1);
    tapKey(Key::P);  // the level's intro panel lies over the pause button
    EXPECT_EQ(run("get active @uiButtons.pauseDia"), "false");

    run("advance 1.6");
    run("call @uiButtons offSprite");
    run("advance 0.5");
    for (Key k : {Key::P, Key::PadStart}) {
        SCOPED_TRACE(std::string(keyName(k)));
        tapKey(k);
        advance(1.5f);
        EXPECT_EQ(run("get active @uiButtons.pauseDia"), "true");
        EXPECT_EQ(rt.timeScale(), 0.0f);
        EXPECT_EQ(rt.ads().requests().back(), "rect-banner bottom-left") << "the pause's own ads come with it";
        if (k == Key::P) {
            // The arrow keys now move the focus in the dialog (not the wheel), and Enter
            // presses the dialog's first button: resume.
            tapKey(Key::Down);
            SceneObject* focused = rt.menuFocus().shown(rt.scene());
            ASSERT_NE(focused, nullptr) << "no focus in the pause dialog";
            EXPECT_EQ(focused->path(), "Dialogs/PauseDialog/Resume");
            tapKey(Key::Enter);
        } else {
            run("call @uiButtons resume");
        }
        advance(0.6f);
        ASSERT_EQ(rt.timeScale(), 1.0f);
        EXPECT_EQ(run("get scale @uiButtons.pauseDia"), "0 0 0");
    }
}

TEST_F(DesktopLevel, ARemappedKeyDrivesAndTheOldOneNoLongerDoes) {
    drive();
    PlayerSettings s = rt.playerSettings();
    ASSERT_TRUE(s.bindings.bind(Action::Accelerate, 0, Key::I));
    s.bindings.unbind(Action::Accelerate, 1);  // W
    rt.applySettings(s);
    EXPECT_LT(travelled(Key::W, 2), 0.5f) << "W still accelerates";
    EXPECT_LT(travelled(Key::Up, 1), 0.5f) << "the arrow was rebound too";
    EXPECT_GT(travelled(Key::I, 2), 2.0f) << "the new key does not accelerate";
    EXPECT_EQ(rt.prefs().getString("bind.Accelerate.0"), "I");
}

TEST_F(DesktopLevel, TwoFingersHoldTheAcceleratorAndTurnTheWheelAtOnce) {
    drive();
    run("press " + pathOf(*buttonCalling(*rt.scene().findByPath("Hud"), *ref("@uiButtons").component, "ChangeControl")));
    ASSERT_EQ(run("get field @uiButtons.canGroup:MobileControls controlType"), "2");
    PointerRouter router(rt);
    const ScreenRect gas = rectOf("Controls/canGroup/Accelerator");
    const ScreenRect wheel = rectOf("Controls/canGroup/Wheel");
    SceneObject* player = rt.findWithTag("Player");
    ASSERT_NE(player, nullptr);
    const Flat before = flat(player->position());

    router(finger(1, PointerPhase::Press, gas.centerX(), gas.centerY()));
    rt.step(kFrame);
    router(finger(2, PointerPhase::Press, wheel.centerX(), wheel.centerY()));
    rt.step(kFrame);
    router(finger(2, PointerPhase::Drag, wheel.centerX() + wheel.w / 4, wheel.centerY()));
    advance(1);
    auto* accelerator = rt.scene().findByPath("Controls/canGroup/Accelerator")->get<Button>();
    EXPECT_TRUE(accelerator->held()) << "turning the wheel let go of the pedal";
    EXPECT_GT(rt.scene().findByPath("Controls/canGroup")->get<MobileControls>()->steer, 0.3f);

    // The wheel's finger lets go: the wheel springs back, the pedal stays down.
    router(finger(2, PointerPhase::Release, wheel.centerX() + wheel.w / 4, wheel.centerY()));
    advance(1);
    EXPECT_TRUE(accelerator->held());
    EXPECT_NEAR(rt.scene().findByPath("Controls/canGroup")->get<MobileControls>()->steer, 0.0f, 1e-4f);
    EXPECT_GT(dist(flat(player->position()), before), 2.0f) << "the held pedal does not drive";
    router(finger(1, PointerPhase::Release, gas.centerX(), gas.centerY()));
    rt.step(kFrame);
    EXPECT_FALSE(accelerator->held());

    // The mouse is pointer 0 and works as one finger.
    const ScreenRect pause = rectOf("Hud/PauseButton");
    router(finger(0, PointerPhase::Press, pause.centerX(), pause.centerY()));
    router(finger(0, PointerPhase::Release, pause.centerX(), pause.centerY()));
    rt.step(kFrame);
    EXPECT_EQ(run("get active @uiButtons.pauseDia"), "true");
}
