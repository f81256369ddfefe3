// How a parking level ends: the flag check every frame, the completion sequence with the
// unlock of the next level, the failure sequence, and their timelines in game seconds.
#include <gtest/gtest.h>

#include "parking/ParkingWorld.h"
#include "platform/Runtime.h"

using parkingtest::ParkingWorld;
using Ads = std::vector<std::string>;

// Times count from the frame that notices the flag: goal camera at once, controls off and unlock
// at 4 seconds, interstitial at 4.5, banner and complete panel at 5.
TEST(ParkingEnd, GoalShowsTheGoalCameraThenTheCompletePanelAfterFiveSeconds) {
    ParkingWorld w;
    // Level 4 is also the furthest one open, so completing it moves the stored value to 5, a
    // second before the panel is shown.
    w.prefs().setInt(hw::keys::LevelOpensmodetwo, 4);
    w.load(4);
    w.mark();
    hw::Controller_Script::comflag = true;
    w.rt().step(ParkingWorld::kFrame);
    const double t0 = w.rt().time();
    EXPECT_FALSE(hw::Controller_Script::comflag);
    EXPECT_FALSE(w.ctl().flagtrueonce);
    EXPECT_FALSE(w.active("Cameras"));
    EXPECT_TRUE(w.active("GoalCamera"));
    EXPECT_TRUE(w.active("Canvas/Controls"));

    w.until(t0, 3.95);
    EXPECT_TRUE(w.active("Canvas/Controls"));
    EXPECT_EQ(w.prefs().getInt(hw::keys::LevelOpensmodetwo), 4);
    w.until(t0, 4.05);  // CompleteMethod
    EXPECT_FALSE(w.active("Canvas/Controls"));
    EXPECT_TRUE(w.active("Canvas/AdLoading"));
    EXPECT_EQ(w.prefs().getInt(hw::keys::LevelOpensmodetwo), 5);
    EXPECT_TRUE(w.ads().empty());
    w.until(t0, 4.45);
    EXPECT_TRUE(w.ads().empty());
    w.until(t0, 4.55);
    EXPECT_EQ(w.ads(), Ads{"interstitial"});
    EXPECT_FALSE(w.active("Canvas/Complete"));
    w.until(t0, 5.05);
    EXPECT_EQ(w.ads(), (Ads{"interstitial", "rect-banner bottom-left"}));
    EXPECT_FALSE(w.active("Canvas/AdLoading"));
    EXPECT_TRUE(w.active("Canvas/Complete"));
    EXPECT_TRUE(w.active("Canvas/Complete/Next"));
    EXPECT_EQ(w.rt().timeScale(), 1.0f);  // the game keeps running behind the panel
}

TEST(ParkingEnd, CompletionUnlocksOnlyAtTheFrontierAndNeverPastTheLastLevel) {
    struct Case {
        int level, opensBefore, opensAfter;
        bool nextShown;
    };
    // In these rows the stored value rises by one when it equals the finished level and that level
    // is below 10: level 5 with 5 gives 6, level 3 with 5 stays at 5, level 10 with 10 stays at
    // 10. Next is hidden on level 10 whatever is stored.
    const Case cases[] = {{5, 5, 6, true}, {3, 5, 5, true}, {1, 1, 2, true}, {9, 9, 10, true},
                          {10, 10, 10, false}, {10, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " with " + std::to_string(c.opensBefore));
        ParkingWorld w;
        w.prefs().setInt(hw::keys::LevelOpensmodetwo, c.opensBefore);
        w.load(c.level);
        hw::Controller_Script::comflag = true;
        // Slightly more than the five seconds of the completion, with room for the frame that
        // notices the flag.
        w.advance(5.2f);
        EXPECT_EQ(w.prefs().getInt(hw::keys::LevelOpensmodetwo), c.opensAfter);
        EXPECT_TRUE(w.active("Canvas/Complete"));
        EXPECT_EQ(w.active("Canvas/Complete/Next"), c.nextShown);
    }
}

// From the noticing frame: ad panel one frame later, both ads at 1 second, fail panel and freeze
// at 1.5. Unlike a goal, a failure stops time and unlocks nothing.
TEST(ParkingEnd, FailureShowsTheFailPanelAfterOneAndAHalfSecondsAndFreezes) {
    ParkingWorld w;
    w.load(2);
    w.mark();
    hw::Controller_Script::failfalg = true;
    w.rt().step(ParkingWorld::kFrame);
    const double t0 = w.rt().time();
    EXPECT_FALSE(hw::Controller_Script::failfalg);
    EXPECT_FALSE(w.ctl().flagtrueonce);
    EXPECT_TRUE(w.active("Cameras"));  // the goal camera is the goal's only
    w.rt().step(ParkingWorld::kFrame);  // the delayed call of 0 s runs
    EXPECT_FALSE(w.active("Canvas/Controls"));
    EXPECT_TRUE(w.active("Canvas/AdLoading"));
    w.until(t0, 0.95);
    EXPECT_TRUE(w.ads().empty());
    w.until(t0, 1.05);
    EXPECT_EQ(w.ads(), (Ads{"interstitial", "rect-banner bottom-left"}));
    EXPECT_FALSE(w.active("Canvas/Fail"));
    w.until(t0, 1.55);
    EXPECT_TRUE(w.active("Canvas/Fail"));
    EXPECT_FALSE(w.active("Canvas/AdLoading"));
    EXPECT_EQ(w.rt().timeScale(), 0.0f);
    EXPECT_EQ(w.prefs().getInt(hw::keys::LevelOpensmodetwo), 0);
}

TEST(ParkingEnd, BothFlagsInOneFrameFailAndTheEndIsOneWay) {
    ParkingWorld w;
    // Completing level 2 would raise this 2 to 3, so finding 2 at the end shows that the goal was
    // not counted.
    w.prefs().setInt(hw::keys::LevelOpensmodetwo, 2);
    w.load(2);
    hw::Controller_Script::failfalg = true;
    hw::Controller_Script::comflag = true;
    w.rt().step(ParkingWorld::kFrame);
    EXPECT_FALSE(hw::Controller_Script::failfalg);
    EXPECT_TRUE(hw::Controller_Script::comflag);  // not consumed: the failure came first
    EXPECT_TRUE(w.active("Cameras"));
    // A later goal or failure changes nothing either.
    hw::Controller_Script::failfalg = true;
    w.advance(6);
    EXPECT_TRUE(w.active("Canvas/Fail"));
    EXPECT_FALSE(w.active("Canvas/Complete"));
    // A goal that was taken up would have switched this camera on in the frame that noticed it.
    EXPECT_FALSE(w.active("GoalCamera"));
    EXPECT_EQ(w.prefs().getInt(hw::keys::LevelOpensmodetwo), 2);
    // Once the level has ended the flags are no longer read, so a raised one stays up until the
    // next load clears it.
    EXPECT_TRUE(hw::Controller_Script::failfalg);
}
