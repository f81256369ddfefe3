// The geometry under the driver: where the vehicle is along the route, the point it aims
// at, the steering towards it, and the speeds the road ahead allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "autopilot/PathGeometry.h"
#include "autopilot/SpeedPlan.h"

using namespace hw;
using namespace hw::autopilot;

namespace {
// North 50 m, then east 50 m.
const Polyline kCorner{{0, 0, 0}, {0, 0, 50}, {50, 0, 50}};
}  // namespace

TEST(PathGeometry, LocateMovesOnlyForward) {
    PathPosition p = locate(kCorner, {}, {0.5f, 3, 20});
    EXPECT_EQ(p.segment, 0u);
    EXPECT_NEAR(p.t, 0.4f, 1e-4f);
    // Past the corner: the second segment.
    p = locate(kCorner, p, {10, 0, 51});
    EXPECT_EQ(p.segment, 1u);
    EXPECT_NEAR(p.t, 0.2f, 1e-4f);
    // Drifting back near the first segment does not go back to it.
    p = locate(kCorner, p, {1, 0, 40});
    EXPECT_EQ(p.segment, 1u);
    // Beyond the end: t passes 1 on the last segment.
    p = locate(kCorner, p, {60, 0, 50});
    EXPECT_EQ(p.segment, 1u);
    EXPECT_GT(p.t, 1.0f);
    EXPECT_FLOAT_EQ(remaining(kCorner, p), 0);
}

TEST(PathGeometry, ARoadThatDoublesBackIsNotSkipped) {
    // Out 50 m and back alongside, 6 m apart: a vehicle drifted 3.5 m right near the
    // start is nearer the return leg, which is still 56 m of road away.
    const Polyline uturn{{0, 0, 0}, {0, 0, 50}, {6, 0, 50}, {6, 0, -50}, {50, 0, -50}};
    PathPosition p = locate(uturn, {}, {3.5f, 0, 5});
    EXPECT_EQ(p.segment, 0u);
    // Driving on to the corner, the next segments come in reach.
    p = locate(uturn, p, {0.5f, 0, 40});
    EXPECT_EQ(p.segment, 0u);
    p = locate(uturn, p, {5, 0, 48});
    EXPECT_EQ(p.segment, 2u);
}

TEST(PathGeometry, PointAheadFollowsTheRoadRoundTheCorner) {
    PathPosition p{0, 0.8f};  // 40 m up the first leg
    Vec3 a = pointAhead(kCorner, p, 5);
    EXPECT_NEAR(a.z, 45, 1e-3f);
    Vec3 b = pointAhead(kCorner, p, 20);  // 10 m to the corner, 10 m along the second leg
    EXPECT_NEAR(b.x, 10, 1e-3f);
    EXPECT_NEAR(b.z, 50, 1e-3f);
    Vec3 c = pointAhead(kCorner, p, 500);
    EXPECT_NEAR(c.x, 50, 1e-3f);
    EXPECT_FLOAT_EQ(remaining(kCorner, p), 60);
    EXPECT_FLOAT_EQ(distanceTo(kCorner, p, 1), 10);
    EXPECT_FLOAT_EQ(distanceTo(kCorner, p, 0), -40);
}

TEST(PathGeometry, SegmentGapIsTheClosestApproachOfTwoPieces) {
    struct Case {
        const char* what;
        Vec3 a0, a1, b0, b1;
        double gap;
    };
    const Case cases[] = {
        {"crossing", {-5, 0, 0}, {5, 0, 0}, {0, 0, -5}, {0, 0, 5}, 0},
        {"one end on the other", {0, 0, 0}, {0, 0, 10}, {0, 0, 10}, {7, 0, 10}, 0},
        {"parallel, side by side", {0, 0, 0}, {0, 0, 10}, {3, 0, 2}, {3, 0, 8}, 3},
        {"in line, end to end", {0, 0, 0}, {0, 0, 10}, {0, 0, 14}, {0, 0, 20}, 4},
        {"in line, overlapping", {0, 0, 0}, {0, 0, 10}, {0, 0, 4}, {0, 0, 20}, 0},
        {"T short of the bar", {0, 0, 0}, {10, 0, 0}, {4, 0, 2.5f}, {4, 0, 9}, 2.5},
        {"lines cross, pieces do not", {0, 0, 0}, {4, 0, 4}, {10, 0, 0}, {7, 0, 3}, std::sqrt(10.0)},
        {"a point against a piece", {5, 0, 5}, {5, 0, 5}, {0, 0, 0}, {10, 0, 0}, 5},
        {"two points", {1, 0, 1}, {1, 0, 1}, {4, 0, 5}, {4, 0, 5}, 5},
        {"height does not count", {0, 9, 0}, {0, -3, 10}, {3, 4, 2}, {3, 0, 8}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(segmentGap(c.a0, c.a1, c.b0, c.b1), c.gap, 1e-9);
        EXPECT_NEAR(segmentGap(c.b1, c.b0, c.a0, c.a1), c.gap, 1e-9);  // either way round
    }
}

TEST(PathGeometry, PursuitSteersTowardsTheTarget) {
    const Vec3 north{0, 0, 1};
    struct Case {
        Vec3 target;
        float sign;
    };
    const Case cases[] = {
        {{0, 0, 20}, 0},     // dead ahead
        {{5, 0, 20}, 1},     // ahead on the right (+x)
        {{-5, 0, 20}, -1},   // ahead on the left
        {{3, 0, -20}, 1},    // behind on the right: full lock right
        {{-3, 0, -20}, -1},  // behind on the left
    };
    for (const auto& c : cases) {
        float s = pursuitSteer({0, 0, 0}, north, c.target, 6.8f, 32);
        if (c.sign == 0) EXPECT_FLOAT_EQ(s, 0);
        else EXPECT_GT(s * c.sign, 0.1f) << c.target.x << " " << c.target.z;
        EXPECT_LE(std::fabs(s), 1.0f);
    }
    EXPECT_FLOAT_EQ(pursuitSteer({0, 0, 0}, north, {3, 0, -20}, 6.8f, 32), 1.0f);
    // Nearer targets off to the side need more lock than far ones.
    EXPECT_GT(pursuitSteer({0, 0, 0}, north, {3, 0, 8}, 6.8f, 32), pursuitSteer({0, 0, 0}, north, {3, 0, 30}, 6.8f, 32));
}

TEST(SpeedPlan, SharperCornersAreTakenSlower) {
    DrivingLimits lim;
    const Polyline gentle{{0, 0, 0}, {0, 0, 50}, {10, 0, 100}};
    const Polyline square{{0, 0, 0}, {0, 0, 50}, {50, 0, 50}};
    const Polyline hairpin{{0, 0, 0}, {0, 0, 50}, {8, 0, 0}};
    const Polyline straight{{0, 0, 0}, {0, 0, 50}, {0, 0, 100}};
    EXPECT_FLOAT_EQ(cornerSpeed(straight, 1, lim), lim.cruise);
    EXPECT_GT(cornerSpeed(gentle, 1, lim), cornerSpeed(square, 1, lim));
    EXPECT_GT(cornerSpeed(square, 1, lim), cornerSpeed(hairpin, 1, lim));
    EXPECT_FLOAT_EQ(cornerSpeed(hairpin, 1, lim), lim.cornerMin);
}

TEST(SpeedPlan, BrakesAheadOfTheCornerAndTheEnd) {
    DrivingLimits lim;
    const float corner = cornerSpeed(kCorner, 1, lim);
    // Far from the corner: cruise; just before it: the corner speed; after it, the end.
    EXPECT_FLOAT_EQ(pathSpeed(kCorner, {0, 0}, lim), lim.cruise);
    EXPECT_NEAR(pathSpeed(kCorner, {0, 0.999f}, lim), corner, 0.2f);
    EXPECT_NEAR(pathSpeed(kCorner, {1, 0.999f}, lim), lim.finishSpeed, 0.2f);
    EXPECT_FLOAT_EQ(approachSpeed(3, 0, 2), 3);
    EXPECT_FLOAT_EQ(approachSpeed(0, 25, 2), 10);
}

// The plan carries its distance from one corner to the next instead of measuring each
// from the vehicle again: along a winding road with short and long legs, from many
// places, it must come to the same speed to the bit as measuring every corner anew.
TEST(SpeedPlan, CarriedDistancesPlanTheSpeedOfDistancesMeasuredAnew) {
    DrivingLimits lim;
    Polyline road{{0, 0, 0}};
    for (int i = 1; i < 40; ++i)
        road.push_back(road.back() + Vec3{std::sin(i * 1.3f) * (3 + i % 7), 0, 4.0f + (i * 37) % 23});
    for (std::size_t segment = 0; segment + 1 < road.size(); ++segment)
        for (const float t : {0.0f, 0.13f, 0.5f, 0.999f}) {
            const PathPosition at{segment, t};
            float want = lim.cruise;
            for (std::size_t i = segment + 1; i + 1 < road.size(); ++i) {
                const float d = distanceTo(road, at, i);
                if (d > lim.planHorizon) break;
                want = std::min(want, approachSpeed(cornerSpeed(road, i, lim), d, lim.decel));
            }
            want = std::min(want, approachSpeed(lim.finishSpeed, remaining(road, at), lim.decel));
            ASSERT_EQ(pathSpeed(road, at, lim), want) << segment << " " << t;
        }
}

// The autopilot keeps one road plan (leg lengths, corner speeds) from step to step. Used
// on, it must plan exactly as a fresh one, and after a corner moved, the road changed
// or the limits changed it must not plan with what it kept for the old ones.
TEST(SpeedPlan, AKeptRoadPlanPlansAsAFreshOneAfterEveryChange) {
    Polyline road{{0, 0, 0}};
    for (int i = 1; i < 12; ++i) road.push_back(road.back() + Vec3{std::sin(i * 1.7f) * 9, 0, 6.0f + (i * 13) % 11});
    DrivingLimits lim;
    RoadPlan kept;
    auto expectAsFresh = [&](const char* after) {
        for (std::size_t segment = 0; segment + 1 < road.size(); ++segment)
            for (const float t : {0.0f, 0.4f, 0.999f}) {
                const PathPosition at{segment, t};
                RoadPlan fresh;
                const float want = pathSpeed(road, at, lim, fresh);
                ASSERT_EQ(pathSpeed(road, at, lim, kept), want) << after << ": " << segment << " " << t;
                ASSERT_EQ(pathSpeed(road, at, lim), want);
            }
    };
    expectAsFresh("first use");
    expectAsFresh("used again");
    road[5].x += 14;  // a corner moved: its turn and both legs differ
    expectAsFresh("a corner moved");
    road.push_back(road.back() + Vec3{20, 0, 2});  // the road goes on round a last bend
    expectAsFresh("a point added");
    lim.lateralAccel = 1.1f;  // every corner slower
    expectAsFresh("lateral grip halved");
    lim.cruise = 9.0f;
    expectAsFresh("cruise lowered");
    road.resize(4);
    expectAsFresh("road cut short");
}

TEST(SpeedPlan, ThrottleBelowTheTargetBrakeAboveIt) {
    VehicleInput slow = speedInput(2, 10);
    EXPECT_GT(slow.throttle, 0.9f);
    EXPECT_EQ(slow.brake, 0);
    VehicleInput fast = speedInput(12, 5);
    EXPECT_EQ(fast.throttle, 0);
    EXPECT_GT(fast.brake, 0.9f);
    VehicleInput near = speedInput(10.1f, 10);  // a little over: coast
    EXPECT_EQ(near.throttle, 0);
    EXPECT_EQ(near.brake, 0);
}
