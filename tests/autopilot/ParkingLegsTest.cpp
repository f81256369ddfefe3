// A parking route split at its changes of direction, and one leg's driving: forwards to
// the end of a leg, standing still there, then the next leg in reverse with the steering
// mirrored.
#include <gtest/gtest.h>

#include "autopilot/ParkingLegs.h"
#include "autopilot/Route.h"
#include "platform/Runtime.h"
#include "support/QuietServices.h"

using namespace hw;
using namespace hw::autopilot;

TEST(ParkingLegs, ARouteSplitsWhereItsDirectionChangesAndEachLegStartsWhereTheLastEnded) {
    const Route route = {{"P1", {0, 0, 10}, false}, {"P2", {0, 0, 20}, false}, {"P3", {2, 0, 15}, true},
                         {"P4", {5, 0, 12}, true},  {"P5", {5, 0, 18}, false}};
    const auto legs = splitLegs({0, 0, 0}, route);
    ASSERT_EQ(legs.size(), 3u);
    EXPECT_FALSE(legs[0].reverse);
    EXPECT_TRUE(legs[1].reverse);
    EXPECT_FALSE(legs[2].reverse);
    EXPECT_EQ(legs[0].path, (Polyline{{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}));
    EXPECT_EQ(legs[1].path, (Polyline{{0, 0, 20}, {2, 0, 15}, {5, 0, 12}}));
    EXPECT_EQ(legs[2].path, (Polyline{{5, 0, 12}, {5, 0, 18}}));
    EXPECT_EQ(legs[1].firstPoint, 2u);
    EXPECT_TRUE(splitLegs({0, 0, 0}, {}).empty());
}

TEST(ParkingLegs, TheCarStopsAtTheEndOfALegThenReversesWithMirroredSteering) {
    const Route route = {{"P1", {0, 0, 10}, false}, {"P2", {3, 0, 4}, true}};
    const auto legs = splitLegs({0, 0, 0}, route);
    const ParkingLimits limits;
    const Vec3 north{0, 0, 1};
    LegState s;

    // Under way at the start of the first leg: throttle forwards.
    VehicleInput in = followLegs(legs, s, {0, 0, 1}, north, 2.0f, 2.7f, 35, limits);
    EXPECT_GT(in.throttle, 0);
    EXPECT_EQ(s.leg, 0u);
    // Rolling at the end of the leg: brakes, and stays on it while it still rolls.
    in = followLegs(legs, s, {0, 0, 9.9f}, north, 1.0f, 2.7f, 35, limits);
    EXPECT_EQ(in.brake, 1);
    EXPECT_TRUE(s.stopping);
    in = followLegs(legs, s, {0, 0, 9.9f}, north, 0.5f, 2.7f, 35, limits);
    EXPECT_EQ(s.leg, 0u);
    // Standing: the reverse leg begins, throttle backwards; the point lies behind on the
    // car's right (+x), so the wheels turn right and the tail swings towards it.
    in = followLegs(legs, s, {0, 0, 9.9f}, north, 0.0f, 2.7f, 35, limits);
    EXPECT_EQ(s.leg, 1u);
    EXPECT_LT(in.throttle, 0);
    EXPECT_GT(in.steer, 0);
    // Past the end of the last leg it creeps on (the goal stops it), and says so.
    for (int i = 0; i < 3; ++i) in = followLegs(legs, s, {3.5f, 0, 3}, {-0.5f, 0, 0.86f}, -0.9f, 2.7f, 35, limits);
    EXPECT_TRUE(s.passedEnd);
}
