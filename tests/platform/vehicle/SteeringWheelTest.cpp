// The on-screen steering wheel: a sideways drag turns it and steers, it lets go and
// springs back when the pointer is released, and it only takes presses that land on it.
// Also which controls MobileControls shows for each control type.
#include <gtest/gtest.h>

#include <cmath>

#include "../ui/UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/SteeringWheel.h"

using namespace hw;
using namespace uitest;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kCx = 300, kCy = 500;  // the wheel's centre; it is 200 x 200

class Wheel : public ::testing::Test {
protected:
    Runtime rt{quiet()};
    Scene& s = rt.newScene("t");
    SceneObject& hud = canvas(s, "Hud");
    SceneObject& group = boxAt(s, hud, "canGroup", 640, 360, 1280, 720);
    MobileControls& mc = group.add<MobileControls>();
    SceneObject& wheelObject = boxAt(s, group, "Wheel", kCx, kCy, 200, 200);
    SteeringWheel& wheel = wheelObject.add<SteeringWheel>();
    SceneObject& spoke = part("Spoke", {0, 0, 0});
    SceneObject& grip = part("Grip", {0, -90, 0});

    SceneObject& part(const char* name, Vec3 offset) {
        SceneObject& o = s.createObject(name, &wheelObject);
        o.add<UiRect>().offset = offset;
        o.add<Image>().raycastTarget = false;
        return o;
    }

    void SetUp() override {
        wheelObject.add<Image>().shape = Image::Ellipse;
        wheel.turning = {&spoke, &grip};
        s.activateAll();
        rt.step(kFrame);
    }

    void pointer(PointerPhase phase, float x, float y, float frame = kFrame) {
        rt.input().queuePointer(phase, x, y);
        rt.step(frame);
    }
    // Presses at (x, y) and drags by (dx, dy), a frame for each.
    void drag(float x, float y, float dx, float dy = 0) {
        pointer(PointerPhase::Press, x, y);
        pointer(PointerPhase::Drag, x + dx, y + dy);
    }
};

}  // namespace

TEST_F(Wheel, SidewaysDragTurnsTheWheelAndSteersFullLockAtHalfItsWidth) {
    struct Case { float dx, dy, steer; };
    const Case cases[] = {
        {0, 0, 0},      {50, 0, 0.5f},  {-30, 0, -0.3f}, {100, 0, 1},   {-100, 0, -1},
        {250, 0, 1},    {-400, 0, -1},  {0, 80, 0},      {40, -60, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("drag " + std::to_string(c.dx) + ", " + std::to_string(c.dy));
        drag(kCx, kCy, c.dx, c.dy);
        EXPECT_TRUE(wheel.grabbed());
        EXPECT_NEAR(mc.steer, c.steer, 1e-5f);
        EXPECT_NEAR(wheel.angle(), c.steer * 90, 1e-3f);
        EXPECT_NEAR(spoke.get<Image>()->rotation, c.steer * 90, 1e-3f);
        pointer(PointerPhase::Release, kCx + c.dx, kCy + c.dy, 1);  // a long frame: back to the centre
        EXPECT_FALSE(wheel.grabbed());
        EXPECT_EQ(mc.steer, 0);
    }
}

TEST_F(Wheel, TheGripGoesRoundTheRimAsTheWheelTurns) {
    drag(kCx, kCy, 100);  // 90 degrees clockwise: from twelve to three o'clock
    const Vec3 at = grip.get<UiRect>()->offset;
    EXPECT_NEAR(at.x, 90, 1e-3f);
    EXPECT_NEAR(at.y, 0, 1e-3f);
    EXPECT_NEAR(grip.get<Image>()->rotation, 90, 1e-3f);
    pointer(PointerPhase::Drag, kCx - 100, kCy);  // over to full left lock
    EXPECT_NEAR(grip.get<UiRect>()->offset.x, -90, 1e-3f);
    EXPECT_NEAR(grip.get<UiRect>()->offset.y, 0, 1e-3f);
    pointer(PointerPhase::Release, kCx, kCy, 1);
    EXPECT_NEAR(grip.get<UiRect>()->offset.x, 0, 1e-3f);
    EXPECT_NEAR(grip.get<UiRect>()->offset.y, -90, 1e-3f);
}

TEST_F(Wheel, ReleasedItSpringsBackToTheCentreInRealTime) {
    struct Case { float dx, seconds, timeScale, angle; };
    const Case cases[] = {
        {100, 0.1f, 1, 36},       // 540 degrees a second
        {-50, 0.05f, 1, -18},
        {100, 1.0f / 6, 1, 0},    // exactly home, no overshoot
        {100, 0.5f, 1, 0},
        {100, 0.1f, 0, 36},       // paused: the wheel still returns
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.dx) + " for " + std::to_string(c.seconds));
        rt.setTimeScale(1);
        drag(kCx, kCy, c.dx);
        rt.setTimeScale(c.timeScale);
        pointer(PointerPhase::Release, kCx + c.dx, kCy, c.seconds);
        EXPECT_NEAR(wheel.angle(), c.angle, 1e-3f);
        EXPECT_NEAR(mc.steer, c.angle / 90, 1e-5f);
        rt.step(1);
    }
}

TEST_F(Wheel, CaughtWhileSpringingBackItTurnsOnFromWhereItIs) {
    drag(kCx, kCy, 100);
    pointer(PointerPhase::Release, kCx + 100, kCy, 0.1f);  // back to 36 degrees
    drag(kCx, kCy, 20);                                      // 20 px = 18 degrees more
    EXPECT_NEAR(wheel.angle(), 54, 1e-3f);
}

TEST_F(Wheel, TakesOnlyPressesThatLandOnIt) {
    // Beside the wheel (the canvas beneath takes nothing), then dragged onto it.
    drag(kCx + 150, kCy, -150);
    EXPECT_FALSE(wheel.grabbed());
    EXPECT_EQ(mc.steer, 0);
    pointer(PointerPhase::Release, kCx, kCy);

    // On a decorative part (no raycast): still the wheel's.
    drag(kCx, kCy - 90, 50);
    EXPECT_TRUE(wheel.grabbed());
    pointer(PointerPhase::Release, kCx, kCy, 1);

    // Under a dialog lying over it: the dialog's.
    SceneObject& dialog = boxAt(s, hud, "Dialog", kCx, kCy, 400, 400);
    dialog.add<Image>();
    s.activateBuilt(dialog);
    drag(kCx, kCy, 50);
    EXPECT_FALSE(wheel.grabbed());
    EXPECT_EQ(mc.steer, 0);
    pointer(PointerPhase::Release, kCx, kCy);
    dialog.setActive(false);

    // A tap (press and release within one frame) does not leave it held.
    rt.input().queuePointer(PointerPhase::Press, kCx, kCy);
    rt.input().queuePointer(PointerPhase::Release, kCx + 60, kCy);
    rt.step(kFrame);
    EXPECT_FALSE(wheel.grabbed());
    pointer(PointerPhase::Drag, kCx + 80, kCy);
    EXPECT_EQ(mc.steer, 0);
}

// The scene lists the objects of each control type; setType shows that type's and hides
// the others', and the accelerator (listed for none) stays as it is.
TEST(MobileControlsShow, EachTypeShowsItsOwnControls) {
    Runtime rt(quiet());
    Scene& s = rt.newScene("t");
    SceneObject& hud = canvas(s, "Hud");
    SceneObject& group = boxAt(s, hud, "canGroup", 640, 360, 1280, 720);
    auto& mc = group.add<MobileControls>();
    SceneObject& left = boxAt(s, group, "Left", 90, 600);
    SceneObject& right = boxAt(s, group, "Right", 240, 600);
    SceneObject& wheel = boxAt(s, group, "Wheel", 170, 590);
    wheel.add<SteeringWheel>();
    SceneObject& pad = boxAt(s, group, "Pad", 170, 590);
    SceneObject& gas = boxAt(s, group, "Accelerator", 1190, 600);
    mc.buttonControls = {&left, &right};
    mc.wheelControls = {&wheel};
    mc.joystickControls = {&pad};
    mc.controlType = 2;  // as authored: the wheel shows from the start
    s.activateAll();
    rt.step(kFrame);
    EXPECT_FALSE(left.activeSelf());
    EXPECT_TRUE(wheel.activeSelf());
    EXPECT_FALSE(pad.activeSelf());

    struct Case { int type; bool buttons, wheel, pad; };
    const Case cases[] = {
        {0, true, false, false}, {2, false, true, false}, {1, true, false, false},
        {3, false, false, true}, {7, false, false, true},  // ignored: stays the joystick
        {-1, false, false, true}, {0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        mc.setType(c.type);
        EXPECT_EQ(left.activeSelf(), c.buttons);
        EXPECT_EQ(right.activeSelf(), c.buttons);
        EXPECT_EQ(wheel.activeSelf(), c.wheel);
        EXPECT_EQ(pad.activeSelf(), c.pad);
        EXPECT_TRUE(gas.activeSelf());
    }
}

// Switching away while the wheel is turned: hidden, it lets go and steering is straight.
TEST_F(Wheel, HiddenWhileTurnedItLetsGoAndSteersStraight) {
    mc.controlType = 2;
    mc.wheelControls = {&wheelObject};
    drag(kCx, kCy, 80);
    ASSERT_NEAR(mc.steer, 0.8f, 1e-5f);
    mc.setType(0);
    EXPECT_FALSE(wheelObject.activeSelf());
    EXPECT_FALSE(wheel.grabbed());
    EXPECT_EQ(mc.steer, 0);
    EXPECT_EQ(spoke.get<Image>()->rotation, 0);
    mc.setType(2);
    pointer(PointerPhase::Drag, kCx + 90, kCy);  // the old press does not carry over
    EXPECT_EQ(mc.steer, 0);
}
