// What the autopilot sees of the traffic on a straight road north with a bend east at
// z = 100: a vehicle in the corridor holds it short, one in the other lane or behind does
// not, a crossing one holds it before it arrives unless the bus is through first, and a
// runner that follows its waypoints round the bend is seen going round it (not straight
// on into the road).
#include <gtest/gtest.h>

#include "autopilot/TrafficWatch.h"
#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"
#include "support/QuietServices.h"
#include "world/CharacterWaypoint.h"

using namespace hw;
using namespace hw::autopilot;

namespace {

const Polyline kRoad{{0, 0, 0}, {0, 0, 100}, {60, 0, 100}};
constexpr float kFront = 5;  // the bus's nose, ahead of its centre at z = 0

Mover car(Vec3 at, Vec3 velocity, Vec3 forward = {0, 0, 1}) {
    Mover m;
    m.id = 1;
    m.position = at;
    m.velocity = velocity;
    m.forward = forward;
    m.halfWidth = 1.0f;
    m.halfLength = 2.2f;
    return m;
}

}  // namespace

TEST(TrafficWatch, WhatHoldsTheVehicleByCase) {
    struct Case {
        const char* what;
        Mover mover;
        float speed;     // of the bus
        bool blocks;
        float distance;  // metres ahead of the front, when it blocks
    };
    const Case cases[] = {
        {"standing in the corridor 30 m on", car({0, 0, 35}, {}), 10, true, 30 - 2.2f},
        {"oncoming in the other lane", car({-4.8f, 0, 40}, {0, 0, -8}, {0, 0, -1}), 10, false, 0},
        {"parked off the road", car({11, 0, 20}, {}), 10, false, 0},
        {"behind, closing up slowly in the corridor", car({0, 0, -12}, {0, 0, 1}), 0, false, 0},
        {"crossing from the left, 2 s short of the road", car({-20, 0, 45}, {8, 0, 0}, {1, 0, 0}), 10, true, 40 - 1.0f},
        {"crossing, but 7 s away: beyond what is foreseen", car({-60, 0, 45}, {8, 0, 0}, {1, 0, 0}), 10, false, 0},
        {"crossing in 4 s where the bus is through in 2", car({-36, 0, 20}, {8, 0, 0}, {1, 0, 0}), 14, false, 0},
        {"crossing in 4 s where a slow bus is not through", car({-36, 0, 20}, {8, 0, 0}, {1, 0, 0}), 4, true, 15 - 1.0f},
        {"beside the nose, pulling in", car({2.5f, 0, 4}, {0, 0, 1}), 5, true, 0},
        {"past the bend, beyond what is looked at", car({10, 0, 100}, {}), 10, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Watch watch;
        watch.speed = c.speed;
        const Blocked b = firstBlock(kRoad, {0, 0}, kFront, {c.mover}, watch);
        EXPECT_EQ(!b.clear(), c.blocks);
        if (c.blocks) {
            EXPECT_NEAR(b.distance, c.distance, 0.6f);
        }
    }
}

// An oncoming car coming down the east road in the other lane, about to follow the bend
// south. Straight on, it would cut across the bus's road; seen following its waypoints
// it stays in its lane. Its size comes from its box collider, its speed from its runner.
TEST(TrafficWatch, ARunnerIsSeenFollowingItsWaypoints) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    SceneObject& bend = s.createObject("Bend");
    bend.setPosition({-4.8f, 0, 104.8f});
    SceneObject& south = s.createObject("South");
    south.setPosition({-4.8f, 0, 0});
    SceneObject& other = s.createObject("Car");
    other.setTag("traffic");
    other.setPosition({10, 0, 104.8f});
    other.setEulerAngles({0, -120, 0});  // already turning: heading across the bus's road
    auto& rb = other.add<RigidBody>();
    rb.useGravity = false;
    rb.velocity = other.forward() * 8.0f;
    other.add<BoxCollider>().size = {2, 1.5f, 4.4f};
    auto& runner = other.add<CharacterWaypoint>();
    runner.Speed = 8;
    runner.waypooints = {&bend, &south};
    runner.doPatrol = false;
    s.activateAll();

    const Polyline road{{0, 0, 60}, {0, 0, 100}, {60, 0, 100}};
    const auto seen = vehiclesAround(s, "traffic", {0, 0, 60}, 100);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0].halfLength, 2.2f);
    ASSERT_EQ(seen[0].way.size(), 3u);
    EXPECT_TRUE(firstBlock(road, {0, 0}, kFront, seen, Watch{}).clear());

    Mover straightOn = seen[0];
    straightOn.way.clear();
    EXPECT_FALSE(firstBlock(road, {0, 0}, kFront, {straightOn}, Watch{}).clear());
}

// The autopilot keeps its list of traffic from step to step. After each change below, what
// it answers must be what a fresh look at the scene finds, to the bit: a kept list that
// missed a car made, retagged, switched off or destroyed, a collider added, or a runner
// switched off, sped up or sent another way, would answer with what it saw before.
TEST(TrafficWatch, AKeptTrafficListAnswersAsAFreshLookAfterEveryChange) {
    Runtime rt(testsupport::quietServices());
    Scene* s = &rt.newScene("t");
    auto waypoint = [&](Vec3 at) {
        SceneObject& w = s->createObject("Waypoint");
        w.setPosition(at);
        return &w;
    };
    auto vehicle = [&](const char* name, Vec3 at) -> SceneObject& {
        SceneObject& o = s->createObject(name);
        o.setTag("traffic");
        o.setPosition(at);
        return o;
    };
    SceneObject& runnerCar = vehicle("Runner", {4, 0, 30});
    runnerCar.add<RigidBody>().velocity = {0, 0, 6};
    runnerCar.add<BoxCollider>().size = {2, 1.5f, 4.4f};
    auto& runner = runnerCar.add<CharacterWaypoint>();
    runner.Speed = 6;
    runner.waypooints = {waypoint({4, 0, 50}), waypoint({20, 0, 60}), waypoint({40, 0, 60})};
    SceneObject& parked = vehicle("Parked", {-6, 0, 20});
    SceneObject& far = vehicle("Far", {0, 0, 400});
    s->activateAll();

    TrafficList kept;
    auto expectAsFresh = [&](const char* after, const char* tag = "traffic", RunnerNames names = {}) {
        SCOPED_TRACE(after);
        const std::vector<Mover> want = vehiclesAround(*s, tag, {0, 0, 0}, 100, 80, names);
        const std::vector<Mover>& got = kept.around(*s, tag, {0, 0, 0}, 100, 80, names);
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].id, want[i].id);
            EXPECT_EQ(got[i].position, want[i].position);
            EXPECT_EQ(got[i].velocity, want[i].velocity);
            EXPECT_EQ(got[i].forward, want[i].forward);
            EXPECT_EQ(got[i].halfWidth, want[i].halfWidth);
            EXPECT_EQ(got[i].halfLength, want[i].halfLength);
            EXPECT_EQ(got[i].speed, want[i].speed);
            EXPECT_EQ(got[i].way, want[i].way);
        }
    };
    auto count = [&](std::size_t n) { EXPECT_EQ(kept.around(*s, "traffic", {0, 0, 0}, 100).size(), n); };

    expectAsFresh("first look");
    count(2);
    expectAsFresh("looked again");
    far.setPosition({0, 0, 60});  // drives into range
    expectAsFresh("one drove near");
    count(3);
    vehicle("New", {8, 0, 10});
    expectAsFresh("a car made");
    count(4);
    parked.setTag("Untagged");
    expectAsFresh("a car retagged");
    count(3);
    parked.setTag("traffic");
    far.setActive(false);
    expectAsFresh("a car switched off, another tagged again");
    far.setActive(true);
    expectAsFresh("switched on again");
    parked.add<BoxCollider>().size = {3, 2, 7};
    expectAsFresh("a collider added");
    runnerCar.get<BoxCollider>()->size = {2.4f, 1.5f, 5};
    runnerCar.get<RigidBody>()->velocity = {1, 0, 7};
    expectAsFresh("a collider grown, a body sped up");
    runner.Speed = 9;
    runner.curwayPoint = 1;
    expectAsFresh("the runner sped up and on to its second waypoint");
    runner.waypooints.pop_back();
    expectAsFresh("the runner's last waypoint taken away");
    runner.setEnabled(false);
    expectAsFresh("the runner switched off");
    const Mover& unled = kept.around(*s, "traffic", {0, 0, 0}, 100).front();  // keeps its velocity
    EXPECT_EQ(unled.speed, 0);
    EXPECT_TRUE(unled.way.empty());
    runner.setEnabled(true);
    expectAsFresh("the runner switched on");
    EXPECT_FALSE(kept.around(*s, "traffic", {0, 0, 0}, 100).front().way.empty());
    expectAsFresh("another runner class", "traffic", RunnerNames{.className = "BezierMover"});
    expectAsFresh("another tag", "Untagged");
    s->destroy(parked);
    expectAsFresh("a car destroyed");
    rt.step(0.02f);
    expectAsFresh("and gone");
    s = &rt.newScene("other");
    vehicle("Elsewhere", {1, 0, 5});
    s->activateAll();
    expectAsFresh("another scene");
    count(1);
}

// Leaving a vehicle out before its waypoints are read must never hide one that blocks:
// over a grid of places and headings round the road, every vehicle that blocks passes
// the early test, and the test does leave out the far ones.
TEST(TrafficWatch, TheEarlyTestLeavesOutOnlyVehiclesThatCannotBlock) {
    Watch watch;
    watch.speed = 4;
    const RouteAhead route = routeAhead(kRoad, {0, 0}, kFront + watch.lookAhead);
    int leftOut = 0, blocking = 0;
    for (float x = -120; x <= 120; x += 12)
        for (float z = -40; z <= 200; z += 12)
            for (const Vec3 v : {Vec3{}, Vec3{8, 0, 0}, Vec3{-8, 0, 0}, Vec3{0, 0, -8}, Vec3{6, 0, 6}}) {
                const Mover m = car({x, 0, z}, v, length(v) > 0 ? normalize(v) : Vec3{0, 0, 1});
                const bool blocks = !firstBlock(kRoad, {0, 0}, kFront, {m}, watch).clear();
                blocking += blocks;
                if (!mayBlock(m, route, watch)) {
                    ++leftOut;
                    EXPECT_FALSE(blocks) << "left out at " << x << ", " << z;
                }
            }
    EXPECT_GT(leftOut, 100);
    EXPECT_GT(blocking, 10);
}

// A vehicle left out because its way over the horizon never comes into the corridor must
// change no answer. Cars and buses round the road, standing, going straight or following
// a turn onto or off the road, some passing just outside the corridor and some just
// inside it, near the origin and kilometres out where the levels lie (a float's steps
// are half a millimetre there): the watch answers the same to the bit as when it
// foresees every place.
TEST(TrafficWatch, LeavingOutVehiclesThatCannotComeIntoTheCorridorChangesNoAnswer) {
    int blocking = 0;
    Polyline road;
    auto compare = [&](const Mover& m) {
        for (const float busSpeed : {0.0f, 4.0f, 12.0f}) {
            Watch everyPlace;
            everyPlace.speed = busSpeed;
            everyPlace.screen = false;
            Watch screened = everyPlace;
            screened.screen = true;
            const Blocked want = firstBlock(road, {0, 0.05f}, kFront, {m}, everyPlace);
            const Blocked got = firstBlock(road, {0, 0.05f}, kFront, {m}, screened);
            ASSERT_EQ(got.by, want.by) << "at " << m.position.x << ", " << m.position.z << " way " << m.way.size();
            ASSERT_EQ(got.distance, want.distance) << "at " << m.position.x << ", " << m.position.z;
            blocking += !want.clear();
        }
    };
    const std::pair<float, float> sizes[] = {{1.0f, 2.2f}, {1.3f, 6.0f}};  // half width, half length
    // Beside the road the corridor's edge for a car alongside is 1.25 + 0.6 + 1.0 m off it:
    // places just either side of that, and a coarse spread round the road.
    std::vector<float> offsets{-2.86f, -2.849f, 2.849f, 2.851f, 2.87f, 3.26f, 3.24f};
    for (float x = -14; x <= 14; x += 1.37f) offsets.push_back(x);
    for (const Vec3 origin : {Vec3{}, Vec3{4800, 0, 300}}) {
        road.clear();
        for (const Vec3& p : kRoad) road.push_back(p + origin);
        for (const auto& [halfWidth, halfLength] : sizes)
            for (const float x : offsets)
                for (float z = -12; z <= 112; z += 12.4f)
                    for (const float degrees : {0.0f, 7.0f, 90.0f, 135.0f, 180.0f, 263.0f})
                        for (const float speed : {0.0f, 6.0f}) {
                            const float r = degrees * 3.14159265f / 180.0f;
                            const Vec3 heading{std::sin(r), 0, std::cos(r)};
                            Mover m = car(origin + Vec3{x, 0, z}, heading * speed, heading);
                            m.halfWidth = halfWidth;
                            m.halfLength = halfLength;
                            compare(m);
                            if (speed == 0) continue;
                            // A runner that drives on for a while, then turns left or right.
                            for (const float straight : {4.0f, 21.0f, 44.0f})
                                for (const float turn : {-1.0f, 1.0f}) {
                                    const Vec3 side{heading.z * turn, 0, -heading.x * turn};
                                    m.speed = speed * 1.5f;
                                    m.way = {m.position, m.position + heading * straight,
                                             m.position + heading * straight + side * 40.0f};
                                    compare(m);
                                }
                            m.way.clear();
                        }
    }
    EXPECT_GT(blocking, 200);
}
