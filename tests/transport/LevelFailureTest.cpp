// Losing a transport level: by traffic (once) or by the fourth mine volume, the failure
// dialog with its advertisements and the freeze, and the untagged vehicle that hazards
// no longer react to.
#include "FinishSceneFixture.h"
#include "transport/gameFailed.h"

using namespace hw;
using finishtest::FinishScene;
using finishtest::kFrame;

namespace {

// Logged once for each failure, whether traffic or the fourth mine caused it.
const std::string kFailedLog = "failed********";
// The interstitial is requested at the failure itself, the banner only by the time of the freeze.
const std::vector<std::string> kFailAds{"interstitial", "rect-banner bottom-left"};

}  // namespace

class Failure : public FinishScene {
protected:
    gameFailed& failed() { return comp<gameFailed>("Bus"); }
    // Each call starts again at Mine0 and alternates, so mine(3) followed by mine(1) touches Mine0
    // twice running. The count goes by touches, not by different volumes.
    void mine(int times) {
        for (int i = 0; i < times; ++i) touch(i % 2 ? "Road/Mine1" : "Road/Mine0");
    }
};

TEST_F(Failure, TrafficShowsTheDialogStopsTheBusAndFreezesAfterASecond) {
    load(3);
    touch("Road/Car", ContactKind::Collide);
    EXPECT_EQ(logCount(kFailedLog), 1u);
    EXPECT_TRUE(failed().faildedonce);
    EXPECT_EQ(bus().tag(), "Untagged");
    EXPECT_TRUE(body().isKinematic);
    EXPECT_TRUE(active("Canvas/FailDialog"));
    EXPECT_TRUE(active("Canvas/AdLoading"));
    EXPECT_EQ(rt().volume(), 0.0f);
    // Counting from index 0 works because loading the level makes no ad request of its own.
    EXPECT_EQ(adsSince(0), std::vector<std::string>{"interstitial"});

    const double freeze = secondsUntil([&] { return rt().timeScale() == 0.0f; });
    EXPECT_NEAR(freeze, 1.0, 1.5 * kFrame);
    EXPECT_FALSE(active("Canvas/AdLoading"));
    EXPECT_EQ(adsSince(0), kFailAds);
    advance(1);
    EXPECT_NEAR(obj("Canvas/FailDialog").localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(rt().timeScale(), 0.0f);
}

// The second collision comes at 0.5 s, before the freeze at 1 s, so it is not the standstill that
// keeps it from counting.
TEST_F(Failure, OnlyTheFirstTrafficCollisionCounts) {
    load(3);
    touch("Road/Car", ContactKind::Collide);
    advance(0.5);
    touch("Road/Car", ContactKind::Collide);
    advance(2);
    EXPECT_EQ(logCount(kFailedLog), 1u);
    EXPECT_EQ(adsSince(0), kFailAds);
}

TEST_F(Failure, OtherCollisionsAndTrafficTriggersDoNothing) {
    load(3);
    touch("Road/Kerb", ContactKind::Collide);
    touch("Road/Car", ContactKind::Enter);  // traffic fails by collision only
    touch("Road/Mine0", ContactKind::Collide);  // mines count by trigger only
    advance(2);
    EXPECT_EQ(bus().tag(), "Player");
    EXPECT_FALSE(active("Canvas/FailDialog"));
    EXPECT_EQ(failed().bumb, 0);
    EXPECT_EQ(rt().timeScale(), 1.0f);
}

// A failure by mines takes the tag but leaves the body non-kinematic and faildedonce false.
// Nothing blocks a repeat, so touches five to eight fail a second time.
TEST_F(Failure, TheFourthMineFailsWithoutStoppingTheBusAndTheCountStartsAgain) {
    load(6);
    mine(3);
    EXPECT_EQ(failed().bumb, 3);
    EXPECT_FALSE(active("Canvas/FailDialog"));
    EXPECT_EQ(bus().tag(), "Player");

    mine(1);
    EXPECT_EQ(failed().bumb, 0);
    EXPECT_EQ(logCount(kFailedLog), 1u);
    EXPECT_EQ(bus().tag(), "Untagged");
    EXPECT_FALSE(body().isKinematic);
    EXPECT_TRUE(active("Canvas/FailDialog"));
    EXPECT_FALSE(failed().faildedonce);

    // Before the freeze, three more mines do nothing and the next one fails again.
    mine(3);
    EXPECT_EQ(logCount(kFailedLog), 1u);
    mine(1);
    EXPECT_EQ(logCount(kFailedLog), 2u);
    EXPECT_EQ(failed().bumb, 0);
}

// The freeze comes about 4 s after the finish, far short of 20.5 s. The 25 s are real time, enough
// for the dialog to appear if its wait did not follow the game clock.
TEST_F(Failure, TrafficDuringAFinishViewStillFailsAndFreezesTheFinish) {
    load(2);
    touch("Road/Finish");
    advance(3);
    touch("Road/Car", ContactKind::Collide);
    EXPECT_TRUE(active("Canvas/FailDialog"));
    advance(1.1);
    EXPECT_EQ(rt().timeScale(), 0.0f);
    advance(25);  // the win dialog was due at 20.5 s of game time, which stands still
    EXPECT_FALSE(active("Canvas/WinDialog"));
    EXPECT_EQ(adsSince(0), kFailAds);
}

TEST_F(Failure, TheUntaggedVehicleSetsOffNoBombAndNoWater) {
    load(6);
    mine(4);
    ASSERT_EQ(bus().tag(), "Untagged");
    touch("Road/Bomb");
    touch("Road/Water");
    rt().step(kFrame);
    EXPECT_NE(rt().scene().findByPath("Road/Bomb"), nullptr);
    EXPECT_FALSE(active("Sounds/Blast"));
    EXPECT_FALSE(active("Road/Splash"));
    // "Fail" is the line water logs, distinct from kFailedLog, which the four mines have already
    // produced here.
    EXPECT_EQ(logCount("Fail"), 0u);
}

TEST_F(Failure, TabTakesTheAdOverlayAway) {
    load(3);
    touch("Road/Car", ContactKind::Collide);
    ASSERT_TRUE(active("Canvas/AdLoading"));
    rt().input().queueKey(Key::Tab, true);
    // A single frame is far less than the second the overlay would last, so its going is due to
    // the key.
    rt().step(kFrame);
    EXPECT_FALSE(active("Canvas/AdLoading"));
    EXPECT_TRUE(active("Canvas/FailDialog"));
}
