// The parking level set-up when "ParkingScene" starts: the level's floor set, the
// environment where the level uses it, its spawn point with the car on it, its objects,
// the label, the volume from "Sound", the time scale, and flags left from an earlier load.
#include <gtest/gtest.h>

#include "parking/ParkingWorld.h"
#include "platform/Runtime.h"

using parkingtest::ParkingWorld;

namespace {

struct LevelCase {
    int level;
    int floor;         // 1, 2 or 3; 0 none
    bool environment;  // parkenvironment switched on
};

constexpr LevelCase kLevels[] = {
    {0, 0, false}, {1, 1, false}, {2, 2, true}, {3, 3, true}, {4, 1, true},  {5, 2, true},
    {6, 3, true},  {7, 1, false}, {8, 2, false}, {9, 3, true}, {10, 3, true},
};

}  // namespace

TEST(ParkingSetUp, SwitchesOnTheLevelsFloorEnvironmentSpawnAndObjectsOnly) {
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ParkingWorld w;
        w.load(c.level);
        for (int f = 1; f <= 3; ++f) EXPECT_EQ(w.active("Floors/Floor" + std::to_string(f)), f == c.floor);
        EXPECT_EQ(w.active("Environment"), c.environment);
        for (int n = 0; n <= 10; ++n) {
            EXPECT_EQ(w.active("Spawns/Spawn" + std::to_string(n)), n == c.level);
            EXPECT_EQ(w.active("Levels/Level" + std::to_string(n)), n == c.level);
        }
        EXPECT_TRUE(w.active("Car"));
        EXPECT_EQ(w.ctl().playercar, &w.object("Car"));
        const hw::SceneObject& spawn = w.object("Spawns/Spawn" + std::to_string(c.level));
        EXPECT_LT(hw::distance(w.object("Car").position(), spawn.position()), 1e-3f);
        EXPECT_NEAR(w.object("Car").eulerAngles().y, spawn.eulerAngles().y, 1e-2f);
        EXPECT_EQ(w.text("Canvas/Level"), std::to_string(c.level));
        const auto log = w.log();
        EXPECT_NE(std::find(log.begin(), log.end(), "ModetwoCurrentLevels" + std::to_string(c.level)), log.end());
        EXPECT_EQ(w.ads(), std::vector<std::string>{"hide bottom-left"});
    }
}

TEST(ParkingSetUp, AStoredLevelOutsideTheArraysSetsUpNothingAndDoesNotCrash) {
    for (int level : {11, -3}) {
        ParkingWorld w;
        w.load(level);
        for (int n = 0; n <= 10; ++n) EXPECT_FALSE(w.active("Levels/Level" + std::to_string(n)));
        EXPECT_TRUE(w.active("Car"));
        EXPECT_EQ(w.text("Canvas/Level"), std::to_string(level));
    }
}

TEST(ParkingSetUp, VolumeFollowsSoundAndTimeScaleIsRestored) {
    struct Case {
        std::optional<int> sound;
        float volumeBefore, volumeAfter;
    };
    const Case cases[] = {{0, 1, 0}, {1, 0, 1}, {2, 0.5f, 0.5f}, {std::nullopt, 1, 0}};
    for (const Case& c : cases) {
        ParkingWorld w;
        w.rt().setVolume(c.volumeBefore);
        w.rt().setTimeScale(0);
        w.load(3, c.sound);
        EXPECT_EQ(w.rt().volume(), c.volumeAfter) << "Sound " << c.sound.value_or(-1);
        EXPECT_EQ(w.rt().timeScale(), 1.0f);
    }
}

TEST(ParkingSetUp, FlagsLeftRaisedByTheLevelBeforeAreClearedSoTheNewLevelRunsOn) {
    // A failing touch that ran on after the goal raises failfalg in a scene that has
    // already ended; the next load must not fail at once.
    ParkingWorld w;
    hw::Controller_Script::failfalg = true;
    hw::Controller_Script::comflag = true;
    w.load(2);
    w.advance(3);
    EXPECT_FALSE(hw::Controller_Script::failfalg);
    EXPECT_FALSE(hw::Controller_Script::comflag);
    EXPECT_TRUE(w.ctl().flagtrueonce);
    EXPECT_TRUE(w.active("Cameras"));
    EXPECT_FALSE(w.active("GoalCamera"));
    EXPECT_FALSE(w.active("Canvas/Fail"));
    EXPECT_FALSE(w.active("Canvas/AdLoading"));
    EXPECT_TRUE(w.active("Canvas/Controls"));
}
