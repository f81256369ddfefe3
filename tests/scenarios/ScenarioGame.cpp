/*
 * Puts a game together from a runtime, an autopilot and a console, and sends level setup and timed
 * runs through line(), so a failing command at any step fails the test.
 */
#include "scenarios/ScenarioGame.h"

#include <gtest/gtest.h>

#include "autopilot/AutopilotConsole.h"
#include "state/ConsoleStatics.h"
#include "state/SharedState.h"
#include "support/QuietServices.h"

namespace scenario {

namespace {
hw::RuntimeServices freshGame() {
    hw::state::resetStatics();  // as at the start of a process
    return testsupport::quietServices();
}
}  // namespace

// The statics are reset while rt's argument is evaluated, before the runtime exists; autopilot and
// console come after rt because both take it.
ScenarioGame::ScenarioGame() : rt(freshGame()), autopilot(rt), console(rt, hw::state::consoleStatics()) {
    hw::autopilot::addConsoleCommands(console, autopilot);
}

ScenarioGame::~ScenarioGame() { hw::state::resetStatics(); }

// EXPECT rather than ASSERT: a failed line is recorded and the test carries on with its answer.
std::string ScenarioGame::line(const std::string& text) {
    hw::ConsoleResult r = console.run(text);
    EXPECT_TRUE(r.ok()) << text << ": " << r.message;
    return hw::Console::oneLine(r);
}

void ScenarioGame::loadLevel(int n) {
    line("set static LevelSelection.LevelNo " + std::to_string(n));
    line("set prefs CurrentLevels " + std::to_string(n));
    line("set prefs mode 1");
    line("load GamePlay");
}

void ScenarioGame::loadParkingLevel(int n) {
    line("set static LevelSelection.LevelNo " + std::to_string(n));
    line("set prefs ModetwoCurrentLevels " + std::to_string(n));
    line("set prefs mode 2");
    line("load ParkingScene");
}

// The deadline is checked between steps, so the last one may overrun it; callers read the outcome
// themselves.
void ScenarioGame::runUntilDone(double gameSeconds) {
    const double until = rt.time() + gameSeconds;
    while (!hw::autopilot::isOver(autopilot.phase()) && rt.time() < until) line("advance 0.5");
}

}  // namespace scenario
