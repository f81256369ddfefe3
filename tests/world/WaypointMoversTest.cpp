// Simple traffic: the waypoint runner's reaching, passing, patrol and stop; traffic
// wheels spinning with game time; roadside wheels that stand still near the player; and
// barriers that rise for the player vehicle only.
#include "platform/anim/Animator.h"
#include "platform/anim/StatePose.h"
#include "platform/physics/RigidBody.h"
#include "world/CharacterWaypoint.h"
#include "world/TrafficVehicalWheelsRotate.h"
#include "world/barrierUpDown.h"
#include "world/wheelrotation.h"
#include "WorldTestSupport.h"

using namespace hw;
using worldtest::degreesBetween;
using worldtest::expectNear;

namespace {

class WaypointRunner : public worldtest::WorldScene {
protected:
    SceneObject& car = scene.createObject("Car");
    RigidBody& body = car.add<RigidBody>();
    CharacterWaypoint& runner = car.add<CharacterWaypoint>();

    SceneObject& point(const Vec3& at) {
        SceneObject& p = scene.createObject("W" + std::to_string(runner.waypooints.size()));
        p.setPosition(at);
        runner.waypooints.push_back(&p);
        return p;
    }
    void SetUp() override { body.useGravity = false; }
    /// A frame with physics standing still: the runner's own logic only.
    void frame() { rt.step(0.02f); }
    void frozen() {
        scene.activateAll();
        rt.setTimeScale(0);
    }
};

}  // namespace

TEST_F(WaypointRunner, HeadsStraightAtAFarWaypointAndLooksAtIt) {
    point({6, 8, 0});
    frozen();
    frame();
    expectNear(runner.Target, {6, 8, 0});
    expectNear(runner.MoveDirection, {6, 8, 0});
    expectNear(body.velocity, {1.8f, 2.4f, 0});  // 3 units a second, climbing with it
    expectNear(car.forward(), {0.6f, 0.8f, 0});
    EXPECT_EQ(runner.curwayPoint, 0);
}

// Standing still it keeps its look, turned by anything else it looks back, and a moved
// waypoint turns it (the look is kept between frames while the line of sight holds).
TEST_F(WaypointRunner, KeepsLookingAtItsWaypointAsItOrTheWaypointMoves) {
    SceneObject& p = point({0, 0, 20});
    frozen();
    frame();
    expectNear(car.forward(), {0, 0, 1});
    car.setRotation(Quat::euler({0, 90, 0}));
    frame();
    expectNear(car.forward(), {0, 0, 1});
    p.setPosition({20, 0, 0});
    frame();
    expectNear(car.forward(), {1, 0, 0});
    car.setPosition({20, 0, -20});
    frame();
    expectNear(car.forward(), {0, 0, 1});
}

// Waypoints within reach are taken one a frame, each without touching the velocity.
TEST_F(WaypointRunner, PassesCloseWaypointsOneAFrameKeepingItsVelocity) {
    for (float x : {1.0f, 2.0f, 3.0f}) point({x, 0, 0});
    point({0, 0, 30});
    body.velocity = {0, 0, 7};
    frozen();
    for (int expected : {1, 2, 3}) {
        frame();
        EXPECT_EQ(runner.curwayPoint, expected);
        expectNear(body.velocity, {0, 0, 7});
    }
    frame();
    EXPECT_EQ(runner.curwayPoint, 3);
    expectNear(body.velocity, {0, 0, 3});
}

TEST_F(WaypointRunner, AfterTheLastWaypointPatrolsOrStops) {
    struct Case { bool patrol; int pointAfter; Vec3 velocityAfter, velocityNext; };
    for (const Case& c : {Case{true, 0, {2, 0, 0}, {0, 0, -3}}, Case{false, 2, {0, 0, 0}, {0, 0, 0}}}) {
        SCOPED_TRACE(c.patrol ? "patrol" : "no patrol");
        Runtime r(testsupport::quietServices());
        Scene& s = r.newScene("t");
        SceneObject& first = s.createObject("W0");
        first.setPosition({0, 0, -20});
        SceneObject& last = s.createObject("W1");
        last.setPosition({2, 0, 0});
        SceneObject& o = s.createObject("Walker");
        auto& rb = o.add<RigidBody>();
        rb.useGravity = false;
        rb.velocity = {2, 0, 0};
        auto& w = o.add<CharacterWaypoint>();
        w.waypooints = {&first, &last};
        w.doPatrol = c.patrol;
        w.curwayPoint = 1;  // on its way to the last one, and within reach of it
        s.activateAll();
        r.setTimeScale(0);
        r.step(0.02f);  // reaches the last
        EXPECT_EQ(w.curwayPoint, 2);
        r.step(0.02f);  // past the end
        EXPECT_EQ(w.curwayPoint, c.pointAfter);
        expectNear(rb.velocity, c.velocityAfter);
        expectNear(o.forward(), {1, 0, 0});  // still looking at the last waypoint
        r.step(0.02f);
        expectNear(rb.velocity, c.velocityNext);
    }
}

// With physics running it actually gets there and goes on to the next waypoint.
TEST_F(WaypointRunner, DrivesItsBodyFromWaypointToWaypoint) {
    point({0, 0, 40});
    point({30, 0, 40});
    runner.Speed = 10;
    runner.doPatrol = false;
    scene.activateAll();
    for (int i = 0; i < 150; ++i) rt.step(0.02f);  // 3 s: 30 units, not yet within reach
    EXPECT_EQ(runner.curwayPoint, 0);
    EXPECT_NEAR(car.position().z, 30, 0.5f);
    for (int i = 0; i < 50; ++i) rt.step(0.02f);
    EXPECT_EQ(runner.curwayPoint, 1);  // turned off within the last 5 units
    EXPECT_GT(car.position().x, 0.1f);
    EXPECT_LT(car.position().z, 40);
    for (int i = 0; i < 300; ++i) rt.step(0.02f);
    EXPECT_EQ(runner.curwayPoint, 2);
    EXPECT_LT(distance(car.position(), {30, 0, 40}), CharacterWaypoint::kReach);
    expectNear(body.velocity, {0, 0, 0});
}

TEST_F(WaypointRunner, TrafficWheelsSpinAboutTheirAxlesWithGameTime) {
    auto& wheels = car.add<TrafficVehicalWheelsRotate>();
    SceneObject* w[4];
    for (int i = 0; i < 4; ++i) w[i] = &scene.createObject("Wheel" + std::to_string(i), &car);
    wheels.frontLeft = w[0];
    wheels.frontRight = w[1];
    wheels.backLeft = w[2];
    wheels.backRight = w[3];
    wheels.speed = 90;
    scene.activateAll();
    for (int i = 0; i < 50; ++i) rt.step(0.02f);  // 1 s
    rt.setTimeScale(0);
    for (int i = 0; i < 50; ++i) rt.step(0.02f);  // paused: no turn
    for (SceneObject* wheel : w) EXPECT_LT(degreesBetween(wheel->localRotation(), Quat::euler({90, 0, 0})), 0.1f);
}

TEST_F(WaypointRunner, RoadsideWheelStandsStillWithinTenOfThePlayer) {
    struct Case { const char* what; float playerAt; float authored; bool player; bool spins; float dist; };
    const Case cases[] = {
        {"9.4 rounds to 9: still", 9.4f, 0, true, false, 9},
        {"9.5 rounds to 10 (even): spins", 9.5f, 0, true, true, 10},
        {"10.5 rounds to 10 (even): spins", 10.5f, 0, true, true, 10},
        {"no player, authored 12: spins", 0, 12, false, true, 12},
        {"no player, authored 3: still", 0, 3, false, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime r(testsupport::quietServices());
        Scene& s = r.newScene("t");
        SceneObject& prop = s.createObject("Wheel");
        auto& w = prop.add<wheelrotation>();
        w.rotVal = 7;
        w.dist = c.authored;
        if (c.player) {
            SceneObject& bus = s.createObject("Bus");
            bus.setTag("Player");
            bus.setPosition({c.playerAt, 0, 0});
        }
        s.activateAll();
        r.step(1 / 60.0f);
        r.step(1 / 30.0f);  // a fixed angle a frame, whatever the frame time
        EXPECT_EQ(w.dist, c.dist);
        EXPECT_LT(degreesBetween(prop.rotation(), Quat::euler({c.spins ? 14.0f : 0.0f, 0, 0})), 0.05f);
    }
}

TEST_F(WaypointRunner, RoadsideWheelKeepsItsLastMeasurementWhenThePlayerGoes) {
    SceneObject& prop = scene.createObject("Wheel");
    auto& w = prop.add<wheelrotation>();
    w.rotVal = 5;
    w.dist = 50;
    SceneObject& bus = scene.createObject("Bus");
    bus.setTag("Player");
    bus.setPosition({0, 0, 4});
    scene.activateAll();
    rt.step(0.02f);
    EXPECT_EQ(w.dist, 4);
    EXPECT_EQ(w.other, &bus);
    bus.setTag("Untagged");  // a won vehicle is untagged
    bus.setPosition({0, 0, 100});
    rt.step(0.02f);
    EXPECT_EQ(w.dist, 4);
    EXPECT_LT(degreesBetween(prop.rotation(), Quat{}), 0.05f);
}

TEST_F(WaypointRunner, BarrierRisesForThePlayerOnlyAndItsArmFollows) {
    SceneObject& barrier = scene.createObject("Barrier");
    auto& anim = barrier.add<Animator>();
    anim.boolParameters = {"signalon"};
    anim.boolStates = {"Up"};
    anim.defaultState = "Down";
    barrier.add<barrierUpDown>();
    SceneObject& arm = scene.createObject("Arm", &barrier);
    auto& pose = arm.add<StatePose>();
    pose.animator = &anim;
    pose.state = "Up";
    pose.angles = {0, 0, 80};
    pose.duration = 1;
    SceneObject& bus = scene.createObject("Bus");
    bus.setTag("Player");
    SceneObject& van = scene.createObject("Van");
    van.setTag("traffic");
    scene.activateAll();
    auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) rt.step(0.02f);
    };

    rt.deliverContact(ContactKind::Enter, barrier, van);
    run(0.5f);
    EXPECT_FALSE(anim.getBool("signalon"));
    EXPECT_EQ(pose.amount(), 0);

    rt.deliverContact(ContactKind::Enter, barrier, bus);
    EXPECT_TRUE(anim.getBool("signalon"));
    EXPECT_EQ(rt.log().lines().back(), "PlayerSignal");
    run(0.5f);
    EXPECT_NEAR(pose.amount(), 0.5f, 0.03f);
    run(1);
    EXPECT_EQ(pose.amount(), 1);
    EXPECT_LT(degreesBetween(arm.localRotation(), Quat::euler({0, 0, 80})), 0.05f);

    rt.deliverContact(ContactKind::Exit, barrier, van);  // another body leaving: still up
    EXPECT_TRUE(anim.getBool("signalon"));
    rt.deliverContact(ContactKind::Exit, barrier, bus);
    EXPECT_FALSE(anim.getBool("signalon"));
    run(0.25f);
    EXPECT_NEAR(pose.amount(), 0.75f, 0.03f);  // falls from where it was
    run(1);
    EXPECT_LT(degreesBetween(arm.localRotation(), Quat{}), 0.05f);
}
