// Levels lost on purpose: the autopilot steering at traffic, and through the mine
// volumes until the fourth one. Either way the failure dialog comes up, the game stops
// and nothing is unlocked.
#include <gtest/gtest.h>

#include <set>

#include "scenarios/ScenarioGame.h"

TEST(LevelLost, ByDrivingIntoTraffic) {
    scenario::ScenarioGame g;
    g.line("set prefs LevelOpens 1");
    g.loadLevel(1);
    g.line("autopilot seek traffic");
    g.runUntilDone(120);
    ASSERT_EQ(g.line("get autopilot"), "failed") << g.line("autopilot status");
    g.line("expect active @gameFailed.diaFailed == true");
    g.line("expect field @gameFailed faildedonce == true");
    g.line("expect active @gameComplete.diaComplete == false");
    g.line("advance 1.5");  // the dialog freezes the game a second after it shows
    g.line("expect timescale == 0");
    g.line("expect prefs LevelOpens == 1");
    g.line("expect get autopilot finish == none");
    g.line("expect log contains failed********");
    EXPECT_EQ(g.rt.findWithTag("Player"), nullptr);
}

TEST(LevelLost, ByTheFourthMineVolume) {
    scenario::ScenarioGame g;
    g.line("set prefs LevelOpens 3");
    g.loadLevel(3);
    g.line("autopilot seek mine");
    // Watch the mine count as the autopilot drives from mine to mine.
    std::set<int> counts;
    const double until = g.rt.time() + 180;
    while (g.line("get autopilot") != "failed" && g.rt.time() < until) {
        g.line("frames 5");
        counts.insert(std::stoi(g.line("get field @gameFailed bumb")));
    }
    ASSERT_EQ(g.line("get autopilot"), "failed") << g.line("autopilot status");
    // Three mines counted without a failure; the fourth failed the level and the count
    // started again.
    EXPECT_EQ(counts, (std::set<int>{0, 1, 2, 3}));
    g.line("expect field @gameFailed bumb == 0");
    g.line("expect active @gameFailed.diaFailed == true");
    g.line("expect field @gameFailed faildedonce == false");
    g.line("expect prefs LevelOpens == 3");
    g.line("advance 1.5");
    g.line("expect timescale == 0");
}
