// The same level driven twice by the autopilot headless, each time in a fresh game, takes
// the same number of frames to the finish and ends in the same place, bit for bit.
#include <gtest/gtest.h>

#include "scenarios/ScenarioGame.h"

namespace {

struct Drive {
    std::string frames, position, finish;
};

Drive driveLevel(int level) {
    scenario::ScenarioGame g;
    g.loadLevel(level);
    g.line("autopilot drive");
    g.runUntilDone(200);
    EXPECT_EQ(g.line("get autopilot"), "won") << g.line("autopilot status");
    return {g.line("get autopilot frames"), g.line("get autopilot position"), g.line("get autopilot finish")};
}

}  // namespace

TEST(Determinism, TheSameLevelTwiceTakesTheSameFramesAndEndsInTheSamePlace) {
    // Level 8: a held start under its cut-scene; level 5: three stops with passengers.
    for (int level : {8, 5}) {
        const Drive first = driveLevel(level);
        const Drive second = driveLevel(level);
        EXPECT_GT(std::stoi(first.frames), 1000) << "level " << level;
        EXPECT_EQ(first.frames, second.frames) << "level " << level;
        EXPECT_EQ(first.position, second.position) << "level " << level;
        EXPECT_EQ(first.finish, second.finish) << "level " << level;
    }
}
