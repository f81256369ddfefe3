// The real "GamePlay" scene driven as a touch player would through the console's
// pointer: the control switch swaps the left and right buttons for the steering wheel,
// and dragging the wheel steers the bus.
#include "GamePlayFixture.h"

#include <cmath>

#include "platform/console/Console.h"
#include "state/ConsoleStatics.h"

using namespace gameplaytest;

TEST_F(GamePlayScene, TheControlSwitchShowsTheWheelAndDraggingItSteersTheBus) {
    start(1);
    const std::string controls = pathOf(*ref("@uiButtons.canGroup").object);
    const std::string wheel = controls + "/Wheel";
    run("advance 1.6");
    run("pointer down /Messages/LevelIntro/Play");
    run("pointer up");
    run("advance 0.2");
    ASSERT_EQ(run("get active @uiButtons.levelSprites"), "false");

    // Buttons first; the wheel is not on screen, so it cannot be touched.
    EXPECT_EQ(run("get active " + controls + "/Left"), "true");
    EXPECT_EQ(run("get active " + wheel), "false");
    EXPECT_FALSE(con.run("pointer down " + wheel).ok());

    run("pointer down /Hud/ControlType");
    run("pointer up");
    run("frames 1");
    EXPECT_EQ(run("get field " + controls + ":MobileControls controlType"), "2");
    for (const char* hidden : {"/Left", "/Right"}) EXPECT_EQ(run("get active " + controls + hidden), "false");
    for (const char* shown : {"/Wheel", "/Accelerator", "/Brake"}) EXPECT_EQ(run("get active " + controls + shown), "true");

    // Roll forward, then hold the wheel turned right by a drag: the bus turns right.
    SceneObject* bus = rt.findWithTag("Player");
    ASSERT_NE(bus, nullptr);
    run("down " + controls + "/Accelerator");
    run("advance 1.5");
    const Vec3 before = bus->forward();
    run("pointer down " + wheel);
    run("frames 1");
    run("pointer move " + wheel + " 80 0");
    run("frames 1");
    EXPECT_NEAR(std::stof(run("get field " + controls + ":MobileControls steer")), 80.0f / 110, 1e-4f);
    run("advance 1.5");
    const Vec3 after = bus->forward();
    const float turned = std::atan2(before.x * after.z - before.z * after.x, before.x * after.x + before.z * after.z);
    EXPECT_GT(std::fabs(turned), 0.3f) << "the bus kept its heading";
    // Turning right from +z faces towards +x.
    EXPECT_GT(after.x - before.x, 0.3f);

    // Let go: the wheel springs back and the steering is straight again.
    run("pointer up");
    run("advance 0.5");
    EXPECT_EQ(run("get field " + controls + ":MobileControls steer"), "0");

    // And back to the buttons.
    run("pointer down /Hud/ControlType");
    run("pointer up");
    run("frames 1");
    EXPECT_EQ(run("get active " + controls + "/Left"), "true");
    EXPECT_EQ(run("get active " + wheel), "false");
}

// The chosen control type outlives a restart, so what is on screen and the level
// controller's remembered choice agree: one press after the restart goes back to buttons.
TEST_F(GamePlayScene, TheChosenControlsSurviveARestart) {
    state::uiButtons::controller = 0;
    start(1);
    run("advance 1.6");
    run("press /Messages/LevelIntro/Play");
    run("press /Hud/ControlType");
    run("frames 1");
    std::string controls = pathOf(*ref("@uiButtons.canGroup").object);
    ASSERT_EQ(run("get active " + controls + "/Wheel"), "true");

    run("call @uiButtons restart");
    run("frames 3");
    ASSERT_GE(rt.sceneLoadCount(), 2u);
    controls = pathOf(*ref("@uiButtons.canGroup").object);
    EXPECT_EQ(run("get active " + controls + "/Wheel"), "true");
    EXPECT_EQ(run("get active " + controls + "/Left"), "false");

    run("advance 1.6");
    run("press /Messages/LevelIntro/Play");
    run("press /Hud/ControlType");
    run("frames 1");
    EXPECT_EQ(run("get active " + controls + "/Left"), "true");
    EXPECT_EQ(run("get active " + controls + "/Wheel"), "false");
    state::uiButtons::controller = 0;
}
