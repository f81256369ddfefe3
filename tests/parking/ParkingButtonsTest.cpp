// The buttons of the parking level's panels: pause and resume, next, home, replay,
// levels, mode, the steering choice, the control switch, settings and the store links.
#include <gtest/gtest.h>

#include "parking/ParkingWorld.h"
#include "platform/Runtime.h"
#include "platform/vehicle/MobileControls.h"
#include "frontend/PromoLinks.h"

using parkingtest::ParkingWorld;
using Ads = std::vector<std::string>;

// The press starts a timeline in game time: controls off and ad panel on at once, the interstitial
// at 0.5 seconds, then the banner, pause panel and freeze at 1. Probes sit 0.05 either side of
// each step. ads() holds what came since the last mark().
TEST(ParkingButtons, PauseFreezesAfterOneSecondUnderThePausePanelAndResumeGoesOn) {
    ParkingWorld w;
    w.load(1);
    w.mark();
    const double t0 = w.rt().time();
    w.ctl().pausebtn();
    EXPECT_FALSE(w.active("Canvas/Controls"));
    EXPECT_TRUE(w.active("Canvas/AdLoading"));
    w.until(t0, 0.45);
    EXPECT_TRUE(w.ads().empty());
    w.until(t0, 0.55);
    EXPECT_EQ(w.ads(), Ads{"interstitial"});
    w.until(t0, 0.95);
    EXPECT_FALSE(w.active("Canvas/Pause"));
    EXPECT_EQ(w.rt().timeScale(), 1.0f);
    w.until(t0, 1.05);
    EXPECT_EQ(w.ads(), (Ads{"interstitial", "rect-banner bottom-left"}));
    EXPECT_TRUE(w.active("Canvas/Pause"));
    EXPECT_FALSE(w.active("Canvas/AdLoading"));
    EXPECT_EQ(w.rt().timeScale(), 0.0f);

    w.mark();
    w.ctl().resumebtn();
    EXPECT_EQ(w.ads(), Ads{"hide bottom-left"});
    EXPECT_EQ(w.rt().timeScale(), 1.0f);
    EXPECT_FALSE(w.active("Canvas/Pause"));
    EXPECT_TRUE(w.active("Canvas/Controls"));
}

TEST(ParkingButtons, NextStoresTheFollowingLevelAndReloadsAfterOnePointOneSeconds) {
    ParkingWorld w;
    w.prefs().setInt(hw::keys::LevelOpensmodetwo, 5);
    w.load(4);
    // The button is pressed on a frozen game. It must restore the time scale, because the delayed
    // reload counts game time and would never come due at zero.
    w.rt().setTimeScale(0);
    w.mark();
    // The reload leaves the scene name as it is, so loads are counted instead.
    const auto loads = w.rt().sceneLoadCount();
    w.ctl().nextbtn();
    EXPECT_EQ(w.rt().timeScale(), 1.0f);
    EXPECT_EQ(w.prefs().getInt(hw::keys::ModetwoCurrentLevels), 5);
    EXPECT_TRUE(w.active("Canvas/Loading"));
    EXPECT_TRUE(w.active("Canvas/AdLoading"));
    EXPECT_EQ(w.log(), (std::vector<std::string>{"ddddddddddddddddddddddddd..............",
                                                "nextispressseddddddddddddddddddddddddddd.............."}));
    const double t0 = w.rt().time();
    w.until(t0, 1.05);
    EXPECT_EQ(w.rt().sceneLoadCount(), loads);
    EXPECT_EQ(w.ads(), (Ads{"hide bottom-left", "rect-banner bottom-left"}));
    w.until(t0, 1.15);
    ASSERT_EQ(w.rt().sceneLoadCount(), loads + 1);
    w.rt().step(ParkingWorld::kFrame);
    EXPECT_TRUE(w.active("Levels/Level5"));
    EXPECT_EQ(w.text("Canvas/Level"), "5");
}

TEST(ParkingButtons, HomeShowsTheLoadingPanelAndOpensTheMainMenuAfterTwoSeconds) {
    ParkingWorld w;
    w.load(1);
    // The two-second wait counts game time, so homebtn() has to undo this freeze before the menu
    // can open.
    w.rt().setTimeScale(0);
    w.mark();
    w.ctl().homebtn();
    EXPECT_EQ(w.rt().timeScale(), 1.0f);
    EXPECT_TRUE(w.active("Canvas/Loading"));
    EXPECT_EQ(w.ads(), (Ads{"hide bottom-left", "rect-banner bottom-left"}));
    const double t0 = w.rt().time();
    w.until(t0, 1.95);
    EXPECT_EQ(w.rt().sceneName(), "ParkingScene");
    w.until(t0, 2.05);
    EXPECT_EQ(w.rt().sceneName(), "Mainmenu");
}

TEST(ParkingButtons, ReplayLevelsAndModeLeaveAtOnce) {
    // One row per button, called through a pointer to member. Each row gets a fresh world, since
    // the press leaves the scene.
    struct Case {
        void (hw::Controller_Script::*op)();
        const char* scene;
        float timeScaleAfter;  // replay and levels leave it to the next screen
    };
    // Time is frozen before each press, so a 0 here means that the button left the scale alone and
    // a 1 that it restored it.
    const Case cases[] = {{&hw::Controller_Script::replay, "ParkingScene", 0},
                          {&hw::Controller_Script::levelsbtn, "LevelSelection", 0},
                          {&hw::Controller_Script::nextformodeMethod, "ModeScene", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ParkingWorld w;
        w.load(3);
        w.rt().setTimeScale(0);
        w.mark();
        const auto loads = w.rt().sceneLoadCount();
        (w.ctl().*c.op)();
        EXPECT_EQ(w.rt().timeScale(), c.timeScaleAfter);
        EXPECT_EQ(w.ads(), Ads{"hide bottom-left"});
        // A single frame brings the new scene even while the time scale is 0, so the change does
        // not wait on game time.
        w.rt().step(ParkingWorld::kFrame);
        EXPECT_EQ(w.rt().sceneLoadCount(), loads + 1);
        EXPECT_EQ(w.rt().sceneName(), c.scene);
    }
}

// The choice is stored as 2 for the wheel and 0 for the left and right buttons. Each press must
// switch off the other choice's glow and control as well as switch on its own, so both pairs are
// checked every time.
TEST(ParkingButtons, SteeringChoiceSwapsTheShownControlAndStoresIt) {
    ParkingWorld w;
    w.load(1);
    w.ctl().Setting();
    EXPECT_TRUE(w.active("Canvas/Settings"));
    w.ctl().steering();
    EXPECT_EQ(w.prefs().getInt(hw::keys::ControllType), 2);
    EXPECT_TRUE(w.active("Canvas/Settings/SteerGlow"));
    EXPECT_FALSE(w.active("Canvas/Settings/ButtonsGlow"));
    EXPECT_TRUE(w.active("Canvas/Controls/Wheel"));
    EXPECT_FALSE(w.active("Canvas/Controls/LeftRight"));
    w.ctl().leftright();
    EXPECT_EQ(w.prefs().getInt(hw::keys::ControllType), 0);
    EXPECT_FALSE(w.active("Canvas/Settings/SteerGlow"));
    EXPECT_TRUE(w.active("Canvas/Settings/ButtonsGlow"));
    EXPECT_FALSE(w.active("Canvas/Controls/Wheel"));
    EXPECT_TRUE(w.active("Canvas/Controls/LeftRight"));
    EXPECT_EQ(w.ctl().controller, 0);  // the control type is ChangeControl's alone
    w.ctl().crosssettingpannel();
    EXPECT_FALSE(w.active("Canvas/Settings"));
}

// controller is static, so it keeps its value while scenes come and go. It goes to 2, survives a
// reload, returns to 0, and a 1 set by hand then stays 1.
TEST(ParkingButtons, ChangeControlTogglesBetweenButtonsAndWheelAcrossReloads) {
    ParkingWorld w;
    w.load(1);
    // This reference belongs to the scene loaded above. After the reload the component is looked
    // up again, because the new scene has its own.
    auto& controls = *w.object("Canvas/Controls").get<hw::MobileControls>();
    w.ctl().ChangeControl();
    EXPECT_EQ(hw::Controller_Script::controller, 2);
    EXPECT_EQ(controls.type(), 2);
    w.load(1);  // the choice outlives the reload
    EXPECT_EQ(hw::Controller_Script::controller, 2);
    w.ctl().ChangeControl();
    EXPECT_EQ(hw::Controller_Script::controller, 0);
    EXPECT_EQ(w.object("Canvas/Controls").get<hw::MobileControls>()->type(), 0);
    // A value the switch does not know is left alone.
    hw::Controller_Script::controller = 1;
    w.ctl().ChangeControl();
    EXPECT_EQ(hw::Controller_Script::controller, 1);
}

TEST(ParkingButtons, StoreLinksOpenTheirPagesAndTheBusLinkFreezesTime) {
    using hw::frontend::Promotion;
    using hw::frontend::promotionUrl;
    ParkingWorld w;
    w.load(1);
    w.mark();
    w.ctl().miniPub();
    w.ctl().truckGame();
    w.ctl().carGame();
    // The expected addresses come from the runtime's own settings, so the test still holds when a
    // link is changed there. Their order is that of the presses.
    const auto& s = w.rt().settings();
    EXPECT_EQ(w.urls(), (std::vector<std::string>{promotionUrl(s, Promotion::miniPub),
                                                  promotionUrl(s, Promotion::truckGame),
                                                  promotionUrl(s, Promotion::carGame)}));
    EXPECT_EQ(w.rt().timeScale(), 1.0f);
    w.mark();
    w.ctl().busad();
    const std::string bus = promotionUrl(s, Promotion::busad);
    // A bus link that is empty opens nothing, yet time freezes in both cases.
    EXPECT_EQ(w.urls(), bus.empty() ? std::vector<std::string>{} : std::vector<std::string>{bus});
    EXPECT_EQ(w.rt().timeScale(), 0.0f);
}
