// The finish views that play between the finish trigger and the win dialog: walkers,
// the bus door, completion messages, finish videos, background sound, and how the
// dialog ends them.
#include "FinishSceneFixture.h"
#include "missions/BezierMover.h"
#include "platform/anim/ClipAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "world/vehicleRotate.h"

using namespace hw;
using finishtest::FinishScene;
using finishtest::kFrame;

namespace {

// Two frames of slack on either side of an event, about 0.033 s, because events land on whole
// frames. An event at 2.5 s is checked near 2.467 and 2.533.
constexpr double kJustBefore = -2 * kFrame;
constexpr double kJustAfter = 2 * kFrame;

}  // namespace

// Adds a clock that starts at the win: call win() first, then at() with rising times, since it can
// only run forward.
class FinishViews : public FinishScene {
protected:
    /// Wins `level` and remembers the moment, for at().
    void win(int level) {
        // Loading sets both LevelNo and "CurrentLevels" to this level, so the finish and its view
        // agree unless a test changes one afterwards.
        load(level);
        touch("Road/Finish");
        // Taken with no frame run since the contact, so times passed to at() count from the
        // trigger itself.
        wonAt_ = rt().time();
    }
    /// Runs on to `seconds` after the win (plus `offset`), watching the unused video.
    void at(double seconds, double offset = 0) {
        // The small tolerance keeps clock rounding from costing an extra frame. The loop waits on
        // game time, so it needs a running time scale to end.
        while (rt().time() < wonAt_ + seconds + offset - 1e-6) {
            rt().step(kFrame);
            // Sampled after every frame and latched, so a video shown briefly between two
            // checkpoints is still noticed.
            unusedVideoSeen_ = unusedVideoSeen_ || active("Videos/Video2");
        }
    }
    float scaleOf(const std::string& path) { return obj(path).localScale().x; }
    // A running total, so the second door sound reads as 2.
    int doorSounds() { return comp<AudioSource>("Sounds/Door").playCount(); }
    bool unusedVideoSeen_ = false;

private:
    double wonAt_ = 0;
};

TEST_F(FinishViews, LevelsTwoAndEightOpenTheDoorWalkTheFiguresAndShrinkTheMessage) {
    struct Case {
        int level;
        std::string walker, message;
    } const cases[] = {{2, "Walkers/Level2Walker", "Canvas/Message2"},
                       {8, "Walkers/Level8Walker", "Canvas/Message8"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // A new runtime per level restarts the play counts and the clock; otherwise level 8 would
        // inherit level 2's door sounds.
        fresh();
        win(c.level);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(active(c.walker + std::to_string(i)));
            EXPECT_TRUE(enabled<BezierMover>(c.walker + std::to_string(i)));
        }
        // No frame has run since the trigger, so the door, walkers, camera and message must all
        // start within the contact call.
        EXPECT_EQ(doorSounds(), 1);
        EXPECT_TRUE(comp<ClipAnimation>("BusDoor").isPlaying("open"));
        EXPECT_TRUE(enabled<Camera>("Cams/DoorCam"));
        EXPECT_TRUE(active(c.message));
        at(0.6);
        EXPECT_NEAR(scaleOf(c.message), 1.0f, 1e-4f);

        at(2.5, kJustBefore);
        EXPECT_EQ(doorSounds(), 1);
        at(2.5, kJustAfter);
        EXPECT_EQ(doorSounds(), 2);
        EXPECT_FALSE(enabled<Camera>("Cams/DoorCam"));
        EXPECT_TRUE(active(c.message));  // shrinking, still there
        // A quarter of a second into the shrink the scale is about half. The 0.05 margin allows
        // for the shrink starting on a whole frame.
        at(2.75);
        EXPECT_NEAR(scaleOf(c.message), 0.5f, 0.05f);

        // The message object outlasts its shrink and goes off together with the background sound.
        at(4.5, kJustBefore);
        EXPECT_TRUE(active(c.message));
        EXPECT_TRUE(active("Sounds/Background"));
        at(4.5, kJustAfter);
        EXPECT_FALSE(active(c.message));
        EXPECT_FALSE(active("Sounds/Background"));
    }
}

TEST_F(FinishViews, LevelTwoShowsItsVideoFromSevenSecondsUntilTheDialog) {
    win(2);
    at(7, kJustBefore);
    EXPECT_FALSE(active("Videos/Video0"));
    at(7, kJustAfter);
    EXPECT_TRUE(active("Videos/Video0"));
    // The video stays up for 13.5 s, from 7 to 20.5, and goes off as the dialog appears.
    at(20.5, kJustBefore);
    EXPECT_TRUE(active("Videos/Video0"));
    at(20.5, kJustAfter);
    EXPECT_TRUE(active("Canvas/WinDialog"));
    EXPECT_FALSE(active("Videos/Video0"));
    EXPECT_FALSE(unusedVideoSeen_);
}

TEST_F(FinishViews, LevelEightShowsNoVideo) {
    win(8);
    at(8, kJustAfter);
    // Without the dialog the finish would still be under way, and the absence of videos would
    // prove little.
    ASSERT_TRUE(active("Canvas/WinDialog"));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(active("Videos/Video" + std::to_string(i))) << i;
    EXPECT_FALSE(unusedVideoSeen_);
}

TEST_F(FinishViews, LevelsFourAndSixDropTheirMessageAtOnceAndTheDialogEndsTheVideo) {
    struct Case {
        int level;
        std::string message, video;
        // Seconds from the win to the dialog.
        double dialog;
    } const cases[] = {{4, "Canvas/Message4", "Videos/Video1", 15},
                       {6, "Canvas/Message6", "Videos/Video3", 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        fresh();
        // fresh() replaces the runtime but not this fixture member, so the latch has to be cleared
        // by hand for each level.
        unusedVideoSeen_ = false;
        win(c.level);
        EXPECT_TRUE(active(c.message));
        EXPECT_EQ(doorSounds(), 0);
        at(0.6);
        EXPECT_NEAR(scaleOf(c.message), 1.0f, 1e-4f);
        at(2.5, kJustBefore);
        EXPECT_TRUE(active(c.message));
        EXPECT_FALSE(active(c.video));
        at(2.5, kJustAfter);
        EXPECT_FALSE(active(c.message));  // gone in the step its shrink starts
        EXPECT_FALSE(active("Sounds/Background"));
        EXPECT_TRUE(active(c.video));
        at(c.dialog, kJustBefore);
        EXPECT_TRUE(active(c.video));
        at(c.dialog, kJustAfter);
        EXPECT_TRUE(active("Canvas/WinDialog"));
        // Started at 2.5 s, a 13.5 s video would run until 16 s, so at 15 s and 13 s it is the
        // dialog that ends it.
        EXPECT_FALSE(active(c.video));  // before its 13.5 s were over
        EXPECT_FALSE(unusedVideoSeen_);
    }
}

TEST_F(FinishViews, LevelsFiveAndNineSilenceTheBackgroundAtOnce) {
    for (int level : {5, 9}) {
        SCOPED_TRACE("level " + std::to_string(level));
        fresh();
        win(level);
        // Checked before any frame runs after the trigger, unlike levels 4 and 6, whose background
        // sound lasts until about 2.5 s.
        EXPECT_FALSE(active("Sounds/Background"));
        EXPECT_TRUE(active("Cams/FinishVideoCam"));
        EXPECT_EQ(doorSounds(), 0);
    }
}

TEST_F(FinishViews, TheDialogStopsLevelSevensWalkersAndRigButLeavesLevelOnesRunning) {
    struct Case {
        int level;
        std::string walker, rig;
        // Serves directly as the expected enabled state of the walkers, the rig's camera and its
        // rotation once the dialog is up.
        bool runsUnderTheDialog;
    } const cases[] = {{1, "Walkers/Level1Walker", "Cams/Level1Rig", true},
                       {7, "Walkers/Level7Walker", "Cams/Level7Rig", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        fresh();
        win(c.level);
        at(5, kJustBefore);
        // The backdrop arrives with the dialog, and the rig is still turning just before it, so a
        // rig found off afterwards was stopped at that moment.
        EXPECT_FALSE(active("Canvas/Backdrop"));
        EXPECT_TRUE(enabled<vehicleRotate>(c.rig));
        at(5, kJustAfter);
        EXPECT_TRUE(active("Canvas/WinDialog"));
        EXPECT_TRUE(active("Canvas/Backdrop"));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(enabled<BezierMover>(c.walker + std::to_string(i)), c.runsUnderTheDialog) << i;
        EXPECT_EQ(enabled<Camera>(c.rig + "/Camera"), c.runsUnderTheDialog);
        EXPECT_EQ(enabled<vehicleRotate>(c.rig), c.runsUnderTheDialog);
    }
}

TEST_F(FinishViews, FinishViewFollowsCurrentLevelsWhileTheWinFollowsLevelNo) {
    // LevelNo 4 picks the video-camera finish and the 15 s wait; "CurrentLevels" 2 picks
    // the level-2 view (door, walkers, message) inside it.
    load(4);
    // Must come after load(), which writes 4 to this key, and before the contact, which picks the
    // view.
    rt().prefs().setInt(keys::CurrentLevels, 2);
    touch("Road/Finish");
    EXPECT_TRUE(active("Cams/FinishVideoCam"));
    EXPECT_TRUE(active("Canvas/Message2"));
    EXPECT_FALSE(active("Canvas/Message4"));
    EXPECT_EQ(doorSounds(), 1);
    // Measured from the contact, as no frame has run since. If the dialog never came the result
    // would be -1, which fails the check below.
    const double dialog = secondsUntil([&] { return active("Canvas/WinDialog"); });
    // The dialog is looked for only after whole frames, hence the margin of one and a half. A wait
    // chosen by "CurrentLevels" would give level 2's 20.5 s instead.
    EXPECT_NEAR(dialog, 15, 1.5 * kFrame);
}
