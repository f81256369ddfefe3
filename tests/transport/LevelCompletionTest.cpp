// Winning a transport level: the unlock of the next level, the won vehicle, the finish
// camera of each level, the time from the finish trigger to the win dialog and its
// advertisements, and the stop triggers that hold the bus at a door.
#include "FinishSceneFixture.h"
#include "missions/BezierMover.h"
#include "platform/audio/AudioSource.h"
#include "platform/console/Console.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiRect.h"
#include "platform/vehicle/WheelCollider.h"
#include "world/vehicleRotate.h"

using namespace hw;
using finishtest::FinishScene;
using finishtest::kFrame;

namespace {

// The win dialog test expects this text twice by the time the dialog shows, and still twice after
// the freeze.
const std::string kFinishLog = "**********Finish*********";
// Order counts, because adsSince() results are compared as whole vectors: a win asks for the
// banner before the interstitial, the reverse of a failure or a pause.
const std::vector<std::string> kWinAds{"rect-banner bottom-left", "interstitial"};

}  // namespace

// The expected value is the larger of the stored one and level + 1: 7 stored with level 3 gives
// max(7, 4) = 7, and 7 stored with level 7 gives 8. It is read straight after the contact with no
// frame run, so the unlock has to happen in the contact itself, not with the later dialog.
TEST_F(FinishScene, WinRaisesLevelOpensToTheNextLevelAndNeverLowersIt) {
    struct Case {
        int levelOpens;  // -1: the key is missing
        int level;
        int expected;
    } const cases[] = {
        {-1, 1, 2},   // first win of a fresh install
        {7, 3, 7},    // replaying a lower level
        {7, 7, 8},    // the highest unlocked level
        {10, 10, 11}, // no upper bound
    };
    for (const auto& c : cases) {
        fresh();
        // A negative entry skips the write, so the win meets a missing key and not a stored -1.
        if (c.levelOpens >= 0) rt().prefs().setInt(keys::LevelOpens, c.levelOpens);
        load(c.level);
        touch("Road/Finish");
        EXPECT_EQ(rt().prefs().getInt(keys::LevelOpens), c.expected)
            << "LevelOpens " << c.levelOpens << ", level " << c.level;
    }
}

// The key is changed after load(4), so the two sources disagree when the bus reaches the finish:
// CurrentLevels gives 6 + 1 = 7, while LevelNo would give 5.
TEST_F(FinishScene, WinUnlocksByCurrentLevelsNotLevelNo) {
    load(4);
    rt().prefs().setInt(keys::CurrentLevels, 6);
    touch("Road/Finish");
    EXPECT_EQ(rt().prefs().getInt(keys::LevelOpens), 7);
}

// No frame runs between the contact and the checks, so all of this has to be done by the time the
// trigger has been handled. The engine is asserted to be playing first, otherwise its silence
// afterwards would prove nothing.
TEST_F(FinishScene, WonVehicleStopsLosesItsTagAndTheDrivingViewGoes) {
    load(4);
    ASSERT_TRUE(comp<AudioSource>("Bus/Engine").isPlaying());
    touch("Road/Finish");
    EXPECT_EQ(bus().tag(), "Untagged");
    // A lookup by tag must find nothing either, so no other object may carry "Player" once the bus
    // has lost it.
    EXPECT_EQ(rt().findWithTag("Player"), nullptr);
    EXPECT_TRUE(body().isKinematic);
    EXPECT_FALSE(enabled<WheelCollider>("Bus/WheelFront"));
    EXPECT_FALSE(enabled<WheelCollider>("Bus/WheelBack"));
    EXPECT_FALSE(comp<AudioSource>("Bus/Engine").isPlaying());
    EXPECT_FALSE(active("Road/Finish"));  // the finish trigger disappears
    EXPECT_FALSE(active("Canvas/PauseButton"));
    EXPECT_FALSE(active("Canvas/Driving"));
    EXPECT_FALSE(active("Canvas/Controls"));
    // The soldier belongs to the finish of level 8 alone, and the dialog of level 4 is not due for
    // another 15 s.
    EXPECT_FALSE(active("Soldier8"));
    EXPECT_FALSE(active("Canvas/WinDialog"));
}

TEST_F(FinishScene, EachLevelGetsItsFinishCamera) {
    // Levels 1 and 7 turn their own finish rig, level 3 the rig and camera found by tag;
    // every other level shows the backdrop and the finish video camera.
    struct Case {
        int level;
        std::string camera;  // the camera switched on at the finish
        std::string rig;     // the vehicleRotate switched on, if any
    } const cases[] = {
        {1, "Cams/Level1Rig/Camera", "Cams/Level1Rig"},
        {2, "Cams/FinishVideoCam", ""},
        {3, "Cams/Cinematic", "Cams/RotatingRig"},
        {4, "Cams/FinishVideoCam", ""},
        {5, "Cams/FinishVideoCam", ""},
        {6, "Cams/FinishVideoCam", ""},
        {7, "Cams/Level7Rig/Camera", "Cams/Level7Rig"},
        {8, "Cams/FinishVideoCam", ""},
        {9, "Cams/FinishVideoCam", ""},
        {10, "Cams/FinishVideoCam", ""},
    };
    const std::vector<std::string> cameras{"Cams/Level1Rig/Camera", "Cams/Level7Rig/Camera",
                                           "Cams/Cinematic", "Cams/FinishVideoCam"};
    const std::vector<std::string> rigs{"Cams/Level1Rig", "Cams/Level7Rig", "Cams/RotatingRig"};
    for (const auto& c : cases) {
        fresh();
        load(c.level);
        touch("Road/Finish");
        rt().step(kFrame);
        // Each camera is compared with the one expected name, so a second camera left on fails the
        // case just as a missing one does.
        for (const auto& cam : cameras)
            EXPECT_EQ(enabled<Camera>(cam), cam == c.camera) << "level " << c.level << ", " << cam;
        // In levels whose case names no rig, all three must stay switched off.
        for (const auto& rig : rigs)
            EXPECT_EQ(enabled<vehicleRotate>(rig), rig == c.rig) << "level " << c.level << ", " << rig;
        const bool videoCam = c.camera == "Cams/FinishVideoCam";
        EXPECT_EQ(active("Cams/FinishVideoCam"), videoCam) << "level " << c.level;
        // At this moment the backdrop goes with the video camera only. Levels 1, 3 and 7 get
        // theirs later, with the win dialog.
        EXPECT_EQ(active("Canvas/Backdrop"), videoCam) << "level " << c.level;
        EXPECT_EQ(active("Soldier8"), c.level == 8) << "level " << c.level;
    }
}

// Only walker 0 is measured for movement; the other two are checked for being active with their
// mover enabled. Its start is read after the contact, so the distance covers just the second that
// follows.
TEST_F(FinishScene, LevelOneAndSevenWalkersSetOffAtTheFinish) {
    for (int level : {1, 7}) {
        fresh();
        load(level);
        const std::string walker = "Walkers/Level" + std::to_string(level) + "Walker";
        touch("Road/Finish");
        const Vec3 start = obj(walker + "0").position();
        advance(1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(active(walker + std::to_string(i))) << walker << i;
            EXPECT_TRUE(enabled<BezierMover>(walker + std::to_string(i))) << walker << i;
        }
        EXPECT_GT(distance(obj(walker + "0").position(), start), 0.5f) << "level " << level;
    }
}

// Two waits are measured one after the other: finish to dialog, then dialog to freeze. Level 4,
// for example, shows the dialog at 15 s and stands still at about 15.5 s. The tolerance is one and
// a half frames, because a change can only be seen once a whole frame has run.
TEST_F(FinishScene, WinDialogComesAfterEachLevelsFinishViewThenTheGameFreezes) {
    struct Case {
        int level;
        double dialog;  // game seconds from the finish trigger
    } const cases[] = {{1, 5}, {2, 20.5}, {3, 5}, {4, 15}, {5, 1},
                       {6, 13}, {7, 5}, {8, 8}, {9, 1}, {10, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        fresh();
        load(c.level);
        // Taken before the contact, so that only requests made by the win are compared.
        const std::size_t ads = rt().ads().requests().size();
        touch("Road/Finish");

        const double dialog = secondsUntil([&] { return active("Canvas/WinDialog"); });
        EXPECT_NEAR(dialog, c.dialog, 1.5 * kFrame);
        // Both requests are already made when the dialog appears, while the game still runs at
        // normal speed. The checks after the freeze make sure that none is added.
        EXPECT_EQ(adsSince(ads), kWinAds);
        EXPECT_EQ(rt().volume(), 0.0f);
        EXPECT_TRUE(active("Canvas/AdLoading"));
        EXPECT_TRUE(active("Canvas/Driving"));  // canvas 0 back with the dialog
        EXPECT_FALSE(active("Canvas/Controls"));
        EXPECT_TRUE(active("Canvas/Backdrop"));
        EXPECT_EQ(logCount(kFinishLog), 2u);
        EXPECT_EQ(rt().timeScale(), 1.0f);

        const double freeze = secondsUntil([&] { return rt().timeScale() == 0.0f; });
        EXPECT_NEAR(freeze, 0.5, 1.5 * kFrame);
        EXPECT_FALSE(active("Canvas/AdLoading"));

        advance(2);  // frozen: the dialog still scales in, nothing else happens
        EXPECT_EQ(rt().timeScale(), 0.0f);
        EXPECT_NEAR(obj("Canvas/WinDialog").localScale().x, 1.0f, 1e-4f);
        EXPECT_GE(comp<UiRect>("Canvas/Fade").alpha, 1.0f);  // opaque behind the dialog
        EXPECT_EQ(adsSince(ads), kWinAds);
        EXPECT_EQ(logCount(kFinishLog), 2u);
    }
}

// The same win driven by text commands. Level 5 shows its dialog after 1 s, so it must be absent
// at 0.95 and present at 1.05; another 0.5 s leads to 1.55, just past the freeze at 1.5. The
// commands build on each other, so their order matters.
TEST_F(FinishScene, WinDialogThroughTheConsole) {
    load(5);
    Console console(rt());
    for (const char* line : {"mark", "contact enter #Player /Road/Finish", "expect tag /Bus == Untagged",
                             "advance 0.95", "expect active /Canvas/WinDialog == false",
                             "advance 0.1", "expect active /Canvas/WinDialog == true",
                             "expect ads == rect-banner bottom-left; interstitial", "advance 0.5",
                             "expect timescale == 0", "expect prefs LevelOpens == 6"}) {
        // A failed expectation comes back as a result that is not ok. The loop carries on after
        // it, so one early failure can bring further ones behind it.
        const ConsoleResult r = console.run(line);
        EXPECT_TRUE(r.ok()) << line << ": " << r.message;
    }
}

TEST_F(FinishScene, StopTriggersHoldTheBusAndShowTheirDoorButtonEveryTime) {
    struct Case {
        std::string stop, button, other;
    } const cases[] = {{"Road/StopOpen", "Canvas/DoorOpenButton", "Canvas/DoorCloseButton"},
                       {"Road/StopClose", "Canvas/DoorCloseButton", "Canvas/DoorOpenButton"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stop);
        fresh();
        load(3);
        // The second visit shows that a stop trigger keeps working, unlike the finish trigger,
        // which disappears when touched.
        for (int visit = 0; visit < 2; ++visit) {
            touch(c.stop);
            EXPECT_TRUE(active(c.button));
            EXPECT_FALSE(active(c.other));
            EXPECT_TRUE(enabled<Camera>("Cams/DoorCam"));
            // A stop holds the bus by its constraints and leaves it non-kinematic, whereas a win
            // makes the body kinematic. Releasing the bus therefore means clearing the
            // constraints, as done below.
            EXPECT_EQ(body().constraints(), Constraints::FreezeAll);
            EXPECT_FALSE(body().isKinematic);
            EXPECT_EQ(bus().tag(), "Player");  // a stop is not the finish
            // What the door sequence does when it is over.
            obj(c.button).setActive(false);
            comp<Camera>("Cams/DoorCam").setEnabled(false);
            body().setConstraints(Constraints::None);
        }
    }
}

// The second of waiting lets a delayed reaction show up too, and the ad count covers the whole
// run, loading included.
TEST_F(FinishScene, TouchingAnUntaggedObjectChangesNothing) {
    load(3);
    touch("Road/Kerb");
    advance(1);
    EXPECT_EQ(bus().tag(), "Player");
    EXPECT_EQ(body().constraints(), Constraints::None);
    EXPECT_FALSE(active("Canvas/DoorOpenButton"));
    EXPECT_TRUE(active("Road/Finish"));
    EXPECT_EQ(rt().ads().requests().size(), 0u);
}
