// Each of the ten transport levels, set up as the level screen leaves it, won by the
// autopilot from its start pose: the finish reached within the level's bound of game
// time (its par time, measured when the level was authored, with a margin), the win
// dialog shown and the next level unlocked.
#include <gtest/gtest.h>

#include "scenarios/ScenarioGame.h"

namespace {

struct LevelBound {
    int level;
    double par;  ///< game seconds from the level's start to the finish trigger
    int stops;   ///< stop triggers on the level's route
};

// Par times include the opening cut-scene (levels 2 and 8 hold the bus 13 s, level 5
// 11.5 s), 5 s at each stop (three at levels 5 and 9, one at level 6) and, at level 8,
// about 6 s stopped for the car crossing ahead.
constexpr LevelBound kLevels[] = {
    {1, 21.5, 0}, {2, 34.0, 0}, {3, 27.0, 0}, {4, 39.1, 0}, {5, 66.0, 3},
    {6, 36.8, 1}, {7, 31.8, 0}, {8, 44.7, 0}, {9, 54.1, 3}, {10, 37.5, 0},
};

double boundOf(const LevelBound& l) { return l.par * 1.25 + 5.0; }

class LevelWon : public ::testing::TestWithParam<LevelBound> {};

}  // namespace

TEST_P(LevelWon, ByTheAutopilotWithinItsBound) {
    const LevelBound& l = GetParam();
    const std::string n = std::to_string(l.level);
    scenario::ScenarioGame g;
    g.line("set prefs LevelOpens " + n);
    g.loadLevel(l.level);
    g.line("autopilot drive");
    g.runUntilDone(boundOf(l) + 30);

    ASSERT_EQ(g.line("get autopilot"), "won") << g.line("autopilot status");
    EXPECT_EQ(g.line("get autopilot level"), n);
    const double finish = std::stod(g.line("get autopilot finish"));
    EXPECT_LE(finish, boundOf(l)) << "level " << n << " took " << finish << " s; par " << l.par;
    g.line("expect active @gameComplete.diaComplete == true");
    g.line("expect prefs LevelOpens == " + std::to_string(l.level + 1));
    EXPECT_EQ(g.rt.findWithTag("Player"), nullptr);  // the won vehicle is untagged
    g.line("expect log contains autopilot: finish reached: level " + n + " in ");
    // Every stop of the level was served with its door button.
    g.line("expect get autopilot stops == " + std::to_string(l.stops));
}

INSTANTIATE_TEST_SUITE_P(Scenario, LevelWon, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });
