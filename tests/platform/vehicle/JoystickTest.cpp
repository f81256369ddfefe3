// The on-screen joystick: a sideways push steers, the knob follows it across the pad,
// and letting go centres both at once.
#include <gtest/gtest.h>

#include "../ui/UiTestScene.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/Joystick.h"
#include "platform/vehicle/MobileControls.h"

using namespace hw;
using namespace uitest;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kCx = 200, kCy = 550;  // the pad's centre; it is 200 wide, drawn at half scale

}  // namespace

TEST(Joystick, SidewaysPushSteersAndTheKnobFollowsUntilReleased) {
    Runtime rt(quiet());
    Scene& s = rt.newScene("t");
    SceneObject& hud = canvas(s, "Hud");
    SceneObject& group = boxAt(s, hud, "canGroup", 640, 360, 1280, 720);
    auto& mc = group.add<MobileControls>();
    mc.controlType = 3;
    // 400 x 200 in its own units, scaled by half: 200 x 100 on the canvas.
    SceneObject& pad = boxAt(s, group, "Pad", kCx, kCy, 400, 200);
    pad.setLocalScale({0.5f, 0.5f, 1});
    pad.add<Image>();
    auto& stick = pad.add<Joystick>();
    SceneObject& knob = s.createObject("Knob", &pad);
    knob.add<UiRect>().offset = {0, 10, 0};
    knob.add<Image>().raycastTarget = false;
    stick.knob = &knob;
    s.activateAll();
    rt.step(kFrame);

    struct Case { float x, dx, steer; };
    const Case cases[] = {
        {kCx, 50, 0.5f}, {kCx, -25, -0.25f}, {kCx, 100, 1}, {kCx, -300, -1},
        {kCx + 40, 30, 0.3f},  // grabbed off-centre: the push counts from the press
        {kCx + 150, 0, 0},     // beside the pad: not grabbed
        {kCx + 150, -150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("press at " + std::to_string(c.x) + ", push " + std::to_string(c.dx));
        rt.input().queuePointer(PointerPhase::Press, c.x, kCy);
        rt.step(kFrame);
        rt.input().queuePointer(PointerPhase::Drag, c.x + c.dx, kCy + 30);
        rt.step(kFrame);
        EXPECT_NEAR(mc.steer, c.steer, 1e-5f);
        EXPECT_NEAR(stick.position(), c.steer, 1e-5f);
        // A full push takes the knob to the pad's edge: 200 of the pad's own units.
        EXPECT_NEAR(knob.get<UiRect>()->offset.x, c.steer * 200, 1e-3f);
        EXPECT_EQ(knob.get<UiRect>()->offset.y, 10) << "only sideways";
        rt.input().queuePointer(PointerPhase::Release, c.x + c.dx, kCy);
        rt.step(kFrame);
        EXPECT_EQ(mc.steer, 0);
        EXPECT_EQ(knob.get<UiRect>()->offset.x, 0);
    }
}
