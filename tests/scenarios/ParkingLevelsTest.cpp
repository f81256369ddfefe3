// The ten parking levels, each set up as the level screen leaves it and parked by the
// autopilot along its route (forwards and in reverse) with no counted touch, within the
// level's bound of game time; and level 1 lost by driving into its cones.
#include <gtest/gtest.h>

#include "platform/SceneObject.h"
#include "scenarios/ScenarioGame.h"

namespace {

struct ParkingBound {
    int level;
    double par;  ///< game seconds from the start to the goal, measured when authored
};

constexpr ParkingBound kLevels[] = {
    {1, 8.0},  {2, 9.6},  {3, 16.0}, {4, 17.5}, {5, 14.9},
    {6, 17.0}, {7, 13.5}, {8, 24.6}, {9, 25.7}, {10, 25.0},
};

double boundOf(const ParkingBound& l) { return l.par * 1.25 + 5.0; }

int stepsLeft(const hw::SceneObject& o) {
    int n = o.getByClass("DOPArking") ? 1 : 0;
    for (const auto& c : o.children()) n += stepsLeft(*c);
    return n;
}

class LevelParked : public ::testing::TestWithParam<ParkingBound> {};

}  // namespace

TEST_P(LevelParked, ByTheAutopilotWithoutATouch) {
    const ParkingBound& l = GetParam();
    const std::string n = std::to_string(l.level);
    scenario::ScenarioGame g;
    g.line("set prefs LevelOpensmodetwo " + n);
    g.loadParkingLevel(l.level);
    g.line("autopilot drive");
    g.runUntilDone(boundOf(l) + 20);

    ASSERT_EQ(g.line("get autopilot"), "won") << g.line("autopilot status");
    EXPECT_EQ(g.line("get autopilot level"), n);
    const double finish = std::stod(g.line("get autopilot finish"));
    EXPECT_LE(finish, boundOf(l)) << "level " << n << " took " << finish << " s; par " << l.par;
    // No counted touch on the way: the counters and the label are as the level began.
    g.line("expect field #Player failPoint == 0");
    g.line("expect field #Player totalcollision == 3");
    g.line("expect text @PlayerSecondmode.Collisiontext == 3");
    g.line("expect kinematic #Player == true");
    g.line("expect active @Controller_Script.compannel == true");
    g.line("expect active @Controller_Script.failpannel == false");
    g.line("expect active @Controller_Script.cameraobject == true");
    g.line("expect prefs LevelOpensmodetwo == " + std::to_string(l.level < 10 ? l.level + 1 : 10));
    g.line(std::string("expect active @Controller_Script.nextbutton == ") + (l.level < 10 ? "true" : "false"));
    g.line("expect log contains autopilot: finish reached: level " + n + " in ");
    // Every step of the way was passed: no DOPArking trigger is left in the level.
    const hw::SceneObject* root = g.rt.scene().findByPath(g.line("get path @Controller_Script.all_levles[" + n + "]"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(stepsLeft(*root), 0) << "a step of level " << n << " was missed";
}

INSTANTIATE_TEST_SUITE_P(Scenario, LevelParked, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(ParkingLost, ByTheThirdTouchOfAnObstacle) {
    scenario::ScenarioGame g;
    g.line("set prefs LevelOpensmodetwo 1");
    g.loadParkingLevel(1);
    g.line("autopilot seek fail");
    g.runUntilDone(90);
    ASSERT_EQ(g.line("get autopilot"), "failed") << g.line("autopilot status");
    g.line("expect field #Player failPoint == 3");
    g.line("expect text @PlayerSecondmode.Collisiontext == 0");
    g.line("expect kinematic #Player == true");
    g.line("expect active @Controller_Script.failpannel == true");
    g.line("expect active @Controller_Script.compannel == false");
    g.line("expect timescale == 0");
    g.line("expect prefs LevelOpensmodetwo == 1");
    g.line("expect get autopilot finish == none");
    g.line("expect log contains pppp");
}

TEST(ParkingAutopilot, PlayFromAnotherParkingLevelGoesThroughPauseAndTheLevelScreen) {
    scenario::ScenarioGame g;
    g.line("set prefs LevelOpensmodetwo 5");
    g.loadParkingLevel(3);
    g.line("frames 2");
    g.line("mark");
    g.line("autopilot play 5");
    g.runUntilDone(90);
    ASSERT_EQ(g.line("get autopilot"), "won") << g.line("autopilot status");
    EXPECT_EQ(g.line("get autopilot level"), "5");
    g.line("expect log contains autopilot: another parking level is set up: paused");
    g.line("expect log contains autopilot: to the level screen");
    g.line("expect log contains autopilot: parking level 5 chosen (LevelSelection)");
    g.line("expect prefs ModetwoCurrentLevels == 5");
    g.line("expect prefs LevelOpensmodetwo == 6");
}
