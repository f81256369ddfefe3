// Level set-up when the transport controller is created: which vehicle, start pose and
// level objects each level switches on, the sound and time-scale rules, the level label
// and the fade-in at scene start.
#include <cmath>

#include "LevelSceneFixture.h"
#include "platform/Tweens.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/vehicle/WheelCollider.h"

using namespace hw;
using leveltest::LevelScene;

namespace {

struct SetUpRow {
    int level;
    int bike;            // index into `bike`, -1: none
    int pose;            // index into `position`
    bool held;           // bike[1] made kinematic until its cut-scene ends
    const char* camera;  // cut-scene camera on from the start, or nullptr
};

const SetUpRow kRows[] = {
    {1, 0, 0, false, nullptr},
    {2, 1, 1, true, "Cams/Level2Cam"},
    {3, 2, 2, false, nullptr},
    {4, 0, 3, false, nullptr},
    {5, 1, 4, true, nullptr},
    {6, 2, 5, false, nullptr},
    {7, 0, 6, false, nullptr},
    {8, 1, 7, true, "Cams/Level8Cam"},
    {9, 1, 4, true, nullptr},   // the start pose of level 5
    {10, 0, 7, false, nullptr}, // the start pose of level 8
    {0, -1, 0, false, nullptr}, // scene entered without choosing a level
    {11, -1, 0, false, nullptr},
};

void PrintTo(const SetUpRow& row, std::ostream* os) { *os << "level " << row.level; }

class LevelSetUp : public LevelScene, public ::testing::WithParamInterface<SetUpRow> {};

std::string levelName(const ::testing::TestParamInfo<SetUpRow>& info) {
    return "Level" + std::to_string(info.param.level);
}

}  // namespace

TEST_P(LevelSetUp, SwitchesOnTheLevelsVehicleObjectsAndPose) {
    const SetUpRow row = GetParam();
    const int n = row.level;
    const bool playable = n >= 1 && n <= 10;
    load(n);

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(active("Bikes/Bike" + std::to_string(i)), i == row.bike) << "bike " << i;
        EXPECT_EQ(kinematic(i), row.held && i == 1) << "bike " << i;
    }
    SceneObject* player = rt().findWithTag("Player");
    if (row.bike < 0) {
        EXPECT_EQ(player, nullptr);
    } else {
        ASSERT_EQ(player, &obj("Bikes/Bike" + std::to_string(row.bike)));
        SceneObject& pose = obj("Poses/Pose" + std::to_string(row.pose));
        EXPECT_LT(distance(player->position(), pose.position()), 1e-4f);
        EXPECT_LT(distance(player->forward(), pose.forward()), 1e-4f);
    }

    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(active("Levels/Level" + std::to_string(k)), k == n) << "level root " << k;
        EXPECT_EQ(active("Canvas/LevelIntro/Picture" + std::to_string(k)), k == n) << "picture " << k;
    }
    EXPECT_EQ(active("Canvas/LevelIntro"), playable);

    EXPECT_EQ(enabled<Camera>("Cams/Level2Cam"), n == 2);
    EXPECT_EQ(enabled<Camera>("Cams/Level8Cam"), n == 8);
    EXPECT_EQ(active("Canvas/Controls"), n != 2 && n != 8);
    EXPECT_EQ(active("Canvas/NextButton"), n != 10);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(active("SittingMen/Man" + std::to_string(i)), n == 6);
    EXPECT_EQ(active("Soldier7"), n != 7);
    EXPECT_EQ(active("Soldier8"), n != 8);

    // Every loading turns the wheel colliders on, whatever the level number.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(enabled<WheelCollider>("Bikes/Bike" + std::to_string(i) + "/Wheel")) << "bike " << i;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelSetUp, ::testing::ValuesIn(kRows), levelName);

TEST_F(LevelScene, LevelTenDismissesItsIntroPanelAfterFiveSecondsByItself) {
    load(10);
    advance(4.9);
    EXPECT_TRUE(active("Canvas/LevelIntro"));
    advance(0.2);
    EXPECT_FALSE(active("Canvas/LevelIntro"));
    // No cut-scene follows at level 10.
    EXPECT_FALSE(active("Canvas/HsSprite"));
    EXPECT_TRUE(active("Canvas/Controls"));
    EXPECT_EQ(sound("Door").playCount(), 0);
}

TEST_F(LevelScene, SoundSettingDecidesVolumeAndMusicAtCreation) {
    struct Case {
        std::optional<int> sound;
        float volume;  // master volume after set-up; it starts at 0.5
        bool music;
    };
    const Case cases[] = {{std::nullopt, 0.0f, false}, {0, 0.0f, false}, {1, 1.0f, true}, {7, 0.5f, false}};
    for (const Case& c : cases) {
        SetUp();
        rt().setVolume(0.5f);
        load(1, c.sound);
        const std::string label = c.sound ? std::to_string(*c.sound) : "missing";
        EXPECT_EQ(rt().volume(), c.volume) << "Sound " << label;
        EXPECT_EQ(sound("Music").playCount(), c.music ? 1 : 0) << "Sound " << label;
    }
}

TEST_F(LevelScene, EnteringWhileFrozenStartsAtNormalSpeedOtherScalesStay) {
    rt().setTimeScale(0);
    load(3);
    EXPECT_EQ(rt().timeScale(), 1.0f);

    SetUp();
    rt().setTimeScale(0.5f);
    load(3);
    EXPECT_EQ(rt().timeScale(), 0.5f);
}

TEST_F(LevelScene, SceneStartShowsTheLevelNumberAndFadesIn) {
    load(7);
    UiRect& fade = *obj("Canvas/Fade").get<UiRect>();
    rt().step(leveltest::kFrame);
    EXPECT_EQ(obj("Canvas/LevelNumber").get<Text>()->text, "7");
    advance(0.9);
    EXPECT_EQ(fade.alpha, 1.0f);  // the fade waits a second
    advance(0.7);
    EXPECT_NEAR(fade.alpha, 0.0f, 1e-4f);
}
