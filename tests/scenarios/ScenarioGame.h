#pragma once
// One game on the real scenes for a scenario test: a runtime on the project's assets
// with preferences in memory, the shared statics as at process start, and the program's
// console with the autopilot's command. Lines run through the console as a script would.
#include <string>

#include "autopilot/Autopilot.h"
#include "platform/Runtime.h"
#include "platform/console/Console.h"

namespace scenario {

class ScenarioGame {
public:
    ScenarioGame();
    ~ScenarioGame();

    /// Runs a console line that must succeed (an error or failed expectation is a test
    /// failure naming the line); returns its one-line answer.
    std::string line(const std::string& text);
    /// Sets up level `n` of "GamePlay" as the level screen does, and loads it.
    void loadLevel(int n);
    /// Sets up parking level `n` as the level screen does, and loads "ParkingScene".
    void loadParkingLevel(int n);
    /// Advances in steps of half a second until the autopilot is done (won, failed, gave
    /// up) or `gameSeconds` of game time have passed.
    void runUntilDone(double gameSeconds);

    hw::Runtime rt;
    hw::autopilot::Autopilot autopilot;
    hw::Console console;
};

}  // namespace scenario
