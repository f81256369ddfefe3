// The console's autopilot command and query on the fixture level.
#include <gtest/gtest.h>

#include "autopilot/Autopilot.h"
#include "autopilot/AutopilotConsole.h"
#include "autopilot/FixtureLevel.h"
#include "platform/Runtime.h"
#include "platform/console/Console.h"
#include "support/QuietServices.h"

using namespace hw;

TEST(AutopilotConsole, DrivesAndAnswers) {
    Runtime rt(testsupport::quietServices());
    std::string error;
    auto desc = rt.scenes().parseSceneText(fixture::levelText(), "Fixture.json", error);
    ASSERT_TRUE(desc) << error;
    rt.setScene(*desc);
    autopilot::Autopilot ap(rt, fixture::fixtureNames());
    Console console(rt);
    autopilot::addConsoleCommands(console, ap);
    auto line = [&](const std::string& l) { return Console::oneLine(console.run(l)); };

    EXPECT_EQ(line("get autopilot"), "off");
    EXPECT_EQ(line("autopilot drive"), "ok");
    // One frame has to run before the intro button is pressed; from then on the release delay
    // keeps the bus held.
    EXPECT_EQ(line("frames 1"), "ok");
    EXPECT_EQ(line("get autopilot"), "held");
    // Long enough for both stops, 5 s each after the door button, and for the dialog, since the
    // next line already expects the win.
    EXPECT_EQ(line("advance 90"), "ok");
    EXPECT_EQ(line("expect autopilot == won"), "ok");
    EXPECT_EQ(line("get autopilot level"), "2");
    EXPECT_EQ(line("get autopilot stops"), "2");
    // One name per press, so the same button used at two stops appears twice.
    EXPECT_EQ(line("get autopilot buttons"), "openDoor; openDoor");
    const double finish = std::stod(line("get autopilot finish"));
    const double dialog = std::stod(line("get autopilot dialog"));
    EXPECT_GT(finish, 10);
    EXPECT_NEAR(dialog - finish, 1.0, 0.05);  // the fixture's dialog comes 1 s after the finish
    EXPECT_GT(std::stoi(line("get autopilot frames")), 600);
    // rfind at position 0 is a starts-with test; the finish time that follows is left open.
    EXPECT_EQ(line("autopilot status").rfind("won level 2 finish ", 0), 0u);
    EXPECT_EQ(line("autopilot off"), "ok");
    EXPECT_EQ(line("get autopilot"), "off");

    // Each line lacks an argument or has one that is unknown or out of range, such as level 0.
    for (const char* bad : {"autopilot", "autopilot fly", "autopilot play 0", "autopilot play x", "autopilot seek",
                            "get autopilot speed"})
        EXPECT_EQ(line(bad).rfind("error: ", 0), 0u) << bad;
}
