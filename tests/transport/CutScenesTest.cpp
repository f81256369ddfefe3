// The opening cut-scenes that start when the level-intro panel is dismissed, as
// timelines in seconds of game time after offSprite.
#include "LevelSceneFixture.h"
#include "missions/BezierMover.h"
#include "platform/render/Camera.h"
#include "world/vehicleRotate.h"

using namespace hw;
using leveltest::LevelScene;

namespace {

class CutScene : public LevelScene {
protected:
    /// Loads `level`, runs its first frame and dismisses the intro panel.
    void dismissIntro(int level) {
        load(level);
        rt().step(leveltest::kFrame);
        t0 = rt().time();
        ctl().offSprite();
        EXPECT_FALSE(active("Canvas/LevelIntro"));
    }
    void at(double seconds) { advanceGameTo(t0, seconds); }
    /// The end of the level-5 and level-9 intros: sounds, controls and bus back, the
    /// intro camera rig off.
    void expectDrivingAfterIntro() {
        EXPECT_TRUE(sound("Engine").isPlaying());
        EXPECT_TRUE(sound("Ambience").isPlaying());
        EXPECT_TRUE(active("Canvas/Controls"));
        EXPECT_FALSE(kinematic(1));
        EXPECT_FALSE(active("Cams/IntroRig"));
        EXPECT_FALSE(enabled<Camera>("Cams/IntroRig"));
        EXPECT_FALSE(enabled<vehicleRotate>("Cams/IntroRig"));
    }
    bool walking(const std::string& walker) { return enabled<BezierMover>("Walkers/" + walker); }
    double t0 = 0;
};

}  // namespace

TEST_F(CutScene, LevelOneShowsItsPictureForFiveSeconds) {
    dismissIntro(1);
    EXPECT_TRUE(active("Canvas/HsSprite"));
    EXPECT_FALSE(kinematic(0));
    at(4.9);
    EXPECT_TRUE(active("Canvas/HsSprite"));
    at(5.1);
    EXPECT_FALSE(active("Canvas/HsSprite"));
}

TEST_F(CutScene, LevelsTwoAndEightWalkPassengersUnderTheirCameraThenFreeTheBus) {
    struct Case {
        int level;
        const char* camera;
        const char* otherCamera;  // the other level's cut-scene camera, which stays off
        const char* walkers;      // walker name prefix of this level
        const char* others;       // the other level's walkers, which stay put
    };
    const Case cases[] = {{2, "Cams/Level2Cam", "Cams/Level8Cam", "Level2Walker", "Level8Walker"},
                          {8, "Cams/Level8Cam", "Cams/Level2Cam", "Level8Walker", "Level2Walker"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        SetUp();
        dismissIntro(c.level);
        AudioSource& door = sound("Door");
        EXPECT_EQ(door.playCount(), 1);
        EXPECT_TRUE(enabled<Camera>(c.camera));
        EXPECT_FALSE(enabled<Camera>(c.otherCamera));
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(walking(c.walkers + std::to_string(i)));
            EXPECT_FALSE(walking(c.others + std::to_string(i)));
        }

        at(7.9);
        EXPECT_EQ(door.playCount(), 1);
        at(8.1);
        EXPECT_EQ(door.playCount(), 2);
        at(12.9);
        EXPECT_FALSE(active("Canvas/Controls"));
        EXPECT_TRUE(kinematic(1));
        EXPECT_TRUE(enabled<Camera>(c.camera));
        at(13.1);
        EXPECT_TRUE(active("Canvas/Controls"));
        EXPECT_FALSE(kinematic(1));
        EXPECT_FALSE(enabled<Camera>(c.camera));
        EXPECT_FALSE(enabled<Camera>(c.otherCamera));
        EXPECT_EQ(door.playCount(), 2);
    }
}

TEST_F(CutScene, LevelFivePlaysItsVideoInSilenceThenShowsTheMessage) {
    dismissIntro(5);
    ASSERT_TRUE(active("Cams/IntroRig"));
    EXPECT_FALSE(sound("Ambience").isPlaying());
    EXPECT_FALSE(sound("Engine").isPlaying());
    EXPECT_TRUE(active("IntroVideo"));
    EXPECT_FALSE(active("Canvas/Controls"));

    at(11.4);
    EXPECT_TRUE(active("IntroVideo"));
    EXPECT_TRUE(kinematic(1));
    EXPECT_FALSE(sound("Engine").isPlaying());

    at(11.6);
    EXPECT_FALSE(active("IntroVideo"));
    expectDrivingAfterIntro();
    EXPECT_TRUE(active("Canvas/AfterVideoMessage"));

    at(16.4);
    EXPECT_TRUE(active("Canvas/AfterVideoMessage"));
    at(16.6);
    EXPECT_FALSE(active("Canvas/AfterVideoMessage"));
}

TEST_F(CutScene, LevelNineRestartsItsSoundsAndFreesTheBusOnTheNextFrame) {
    dismissIntro(9);
    EXPECT_FALSE(sound("Ambience").isPlaying());
    EXPECT_FALSE(sound("Engine").isPlaying());
    EXPECT_FALSE(active("Canvas/Controls"));
    EXPECT_TRUE(kinematic(1));

    rt().step(leveltest::kFrame);
    expectDrivingAfterIntro();
    // Level 9 has neither the video nor the message of level 5.
    EXPECT_FALSE(active("IntroVideo"));
    advance(6);
    EXPECT_FALSE(active("Canvas/AfterVideoMessage"));
}

TEST_F(CutScene, PauseHoldsACutSceneWhereItIs) {
    dismissIntro(2);
    at(2);
    ctl().pause();
    advance(30);  // frozen about a second after the pause
    EXPECT_EQ(rt().timeScale(), 0.0f);
    EXPECT_TRUE(kinematic(1));
    EXPECT_EQ(sound("Door").playCount(), 1);

    ctl().resume();
    at(12.9);
    EXPECT_TRUE(kinematic(1));
    at(13.1);
    EXPECT_FALSE(kinematic(1));
}
