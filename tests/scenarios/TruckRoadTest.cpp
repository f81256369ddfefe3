// The truck road driven for real: the autopilot takes each yard's vehicle through its
// points, so every point trigger is proven by a vehicle driving in; and the whole road
// from the mode screen's "Classic" entry to the truck's yard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/ScenarioGame.h"

namespace {

struct Yard {
    const char* scene;
    std::vector<std::string> flags;    ///< raised in this order
    std::vector<std::string> markers;  ///< hidden once reached
    const char* done;
};

const Yard kYards[] = {
    {"TruckYard", {"LoadPoint.detected", "DropPoint.detectedDrop"}, {"/Yard/LoadPoint/Marker", "/Yard/DropPoint/Marker"},
     "Delivered! Press Back to choose again"},
    {"JeepYard", {"PickPointJeep.jeepPickPoint"}, {"/Yard/PickPoint/Marker"}, "Crew aboard! Press Back to choose again"},
    {"VanYard", {"VanPickPoint.vanPickPoint"}, {"/Yard/PickPoint/Marker"}, "Parcels loaded! Press Back to choose again"},
};

class YardDriven : public ::testing::TestWithParam<Yard> {};

}  // namespace

TEST_P(YardDriven, EveryPointIsReachedByDriving) {
    const Yard& y = GetParam();
    scenario::ScenarioGame g;
    g.line(std::string("load ") + y.scene);
    g.line("frames 1");
    for (const auto& f : y.flags) EXPECT_EQ(g.line("get static " + f), "false") << f;
    g.line("autopilot drive");
    g.runUntilDone(60);
    // The route ends past the last point: the autopilot stops there.
    EXPECT_EQ(g.line("get autopilot"), "gaveup") << g.line("autopilot status");
    for (const auto& f : y.flags) EXPECT_EQ(g.line("get static " + f), "true") << f;
    for (const auto& m : y.markers) EXPECT_EQ(g.line("get active " + m), "false") << m;
    EXPECT_EQ(g.line("get text /Hud/Guide/Label"), y.done);
}

INSTANTIATE_TEST_SUITE_P(TruckRoad, YardDriven, ::testing::ValuesIn(kYards),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(TruckRoadScenario, FromTheModeScreenToTheTrucksYardAndBack) {
    scenario::ScenarioGame g;
    g.line("load ModeScene");
    g.line("frames 1");
    g.line("press /Canvas/Classic");
    g.line("frames 1");
    g.line("expect scene == Loading");
    g.line("advance 4.1");
    g.line("expect scene == Menu");
    g.line("press /Canvas/Buttons/Play");
    g.line("press /Canvas/ControlPanel/Steering");
    g.line("frames 2");  // the new screen has started
    EXPECT_EQ(g.line("get scene"), "Truck Selection");
    g.line("press /Canvas/Truck");
    g.line("advance 0.6");
    g.line("press /Canvas/TruckLevels/Drive");
    g.line("frames 1");
    g.line("frames 1");
    g.line("expect scene == TruckYard");
    EXPECT_EQ(g.line("get text /Hud/Guide/Label"), "Drive to the green loading point");
    EXPECT_EQ(g.line("get static TruckSelection.vahical"), "1");
    EXPECT_EQ(g.line("get prefs Control"), "Steering");
    g.line("press /Hud/Back");
    g.line("frames 2");
    EXPECT_EQ(g.line("get scene"), "Truck Selection");
    EXPECT_EQ(g.line("get static TruckSelection.vahical"), "0");
}
