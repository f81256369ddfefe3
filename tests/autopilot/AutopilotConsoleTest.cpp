// The console's autopilot command and query on the fixture level.
#include <gtest/gtest.h>


#include "autopilot/Autopilot.h"
#include "autopilot/AutopilotConsole.h"
#include "autopilot/FixtureLevel.h"
#include "platform/Runtime.h"
#include "platform/console/Console.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {
// A level of its own: a straight road to the finish, intro and door buttons.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
  {"name": "Game", "components": [{"type": "FixtureLevels", "Levels": ["Level1"]}]},
  {"name": "Level1", "children": [
    {"name": "Stop", "tag": "dooropen", "position": [0, 2, 40],
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [8, 4, 4]}]},
    {"name": "Finish", "tag": "win", "position": [0, 2, 90],
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [8, 4, 10]}]},
    {"name": "Route", "children": [{"name": "P1", "position": [0, 0, 40]}, {"name": "P2", "position": [0, 0, 90]}]}
  ]},
  {"template": "Bus", "name": "BUS", "position": [0, 1.3, 0], "components": [
    {"type": "FixtureVehicle", "introPanel": "Canvas/Intro", "doorButton": "Canvas/Door",
     "winDialog": "Canvas/Won", "failDialog": "Canvas/Lost", "holdAfterIntro": 0}
  ]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Intro", "components": [{"type": "UiRect"}, {"type": "Button", "onClick": [{"target": "BUS", "op": "dismiss"}]}]},
    {"name": "Door", "active": false, "components": [{"type": "UiRect"}, {"type": "Button", "onClick": [{"target": "BUS", "op": "openDoor"}]}]},
    {"name": "Won", "active": false},
    {"name": "Lost", "active": false}
  ]}
]})";
}  // namespace

TEST(AutopilotConsole, DrivesAndAnswers) {
    Runtime rt(testsupport::quietServices());
    std::string error;
    auto desc = rt.scenes().parseSceneText(kLevel, "Fixture.json", error);
    ASSERT_TRUE(desc) << error;
    rt.setScene(*desc);
    autopilot::Autopilot ap(rt, fixture::fixtureNames());
    Console console(rt);
    autopilot::addConsoleCommands(console, ap);
    auto line = [&](const std::string& l) { return Console::oneLine(console.run(l)); };

    EXPECT_EQ(line("get autopilot"), "off");
    EXPECT_EQ(line("autopilot drive"), "ok");
    EXPECT_EQ(line("frames 1"), "ok");
    EXPECT_EQ(line("get autopilot"), "held");
    EXPECT_EQ(line("advance 60"), "ok");
    EXPECT_EQ(line("expect autopilot == won"), "ok");
    EXPECT_EQ(line("get autopilot level"), "1");
    EXPECT_EQ(line("get autopilot stops"), "1");
    EXPECT_EQ(line("get autopilot buttons"), "openDoor");
    const double finish = std::stod(line("get autopilot finish"));
    const double dialog = std::stod(line("get autopilot dialog"));
    EXPECT_GT(finish, 10);
    EXPECT_NEAR(dialog - finish, 1.0, 0.05);  // the fixture's dialog comes 1 s after the finish
    EXPECT_GT(std::stoi(line("get autopilot frames")), 600);
    EXPECT_EQ(line("autopilot status").rfind("won level 1 finish ", 0), 0u);
    EXPECT_EQ(line("autopilot off"), "ok");
    EXPECT_EQ(line("get autopilot"), "off");

    for (const char* bad : {"autopilot", "autopilot fly", "autopilot play 0", "autopilot play x", "autopilot seek",
                            "get autopilot speed"})
        EXPECT_EQ(line(bad).rfind("error: ", 0), 0u) << bad;
}
