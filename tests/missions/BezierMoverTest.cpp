// The path walker: the closed curve through its waypoints, the bisection step that walks
// it at `speed`, the 2^-15 minimum advance, the segments it keeps between frames, and the
// waypoint container's reversal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "missions/AIWayPoints.h"
#include "missions/BezierMover.h"
#include "platform/Runtime.h"
#include "support/Near.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {

constexpr float kMinAdvance = 1.0f / 32768.0f;  // 2^-15

using testsupport::expectNear;

class Walker : public ::testing::Test {
protected:
    Runtime rt{testsupport::quietServices()};
    Scene& scene = rt.newScene("t");
    SceneObject& container = scene.createObject("Path");
    AIWayPoints& path = container.add<AIWayPoints>();
    SceneObject& man = scene.createObject("Man");
    BezierMover& walker = man.add<BezierMover>();

    void setPath(const std::vector<Vec3>& points) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            SceneObject& w = scene.createObject("W" + std::to_string(i), &container);
            w.setPosition(points[i]);
            path.waypoints.push_back(&w);
        }
        walker.waypointscontainer = &container;
    }
    /// Puts the walker on its path at parameter t and starts the scene.
    void startAt(float t) {
        walker.time = t;
        man.setPosition(walker.Plot(t));
        scene.activateAll();
    }
};

// Five waypoints on the x axis, 10 apart: the curve through them runs along the axis.
const std::vector<Vec3> kLine{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}};

}  // namespace

TEST(CubicBezier, EndPointsMidpointAndClampedParameter) {
    const Vec3 p0{0, 0, 0}, p1{0, 4, 0}, p2{4, 4, 0}, p3{4, 0, 0};
    struct Case { float t; Vec3 expected; };
    for (const Case& c : {Case{0, p0}, Case{1, p3}, Case{-2, p0}, Case{3, p3},
                          Case{0.5f, {2, 3, 0}}, Case{0.25f, {0.625f, 2.25f, 0}}}) {
        SCOPED_TRACE(c.t);
        expectNear(BezierMover::CubicBezier(p0, p1, p2, p3, c.t), c.expected, 1e-5f);
    }
}

TEST_F(Walker, CurvePassesThroughEveryWaypointClosesAndHasNoCorners) {
    const std::vector<Vec3> square{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    setPath(square);
    walker.tangentLengths = 3;
    for (int k = 0; k <= 8; ++k) expectNear(walker.Plot(static_cast<float>(k)), square[k % 4], 1e-4f);
    // The tangent at a waypoint is shared by both segments meeting there.
    for (float k : {1.0f, 2.0f, 4.0f}) {
        SCOPED_TRACE(k);
        Vec3 in = normalize(walker.Plot(k) - walker.Plot(k - 0.001f));
        Vec3 out = normalize(walker.Plot(k + 0.001f) - walker.Plot(k));
        EXPECT_GT(dot(in, out), 0.999f);
    }
    // The handle length, not the segment length, bends the curve: at the corner of the
    // square the tangent is diagonal, so the middle of a side bulges outward.
    EXPECT_LT(walker.Plot(0.5f).z, -0.5f);
}

// On a square or a straight line many tangent rules agree; an uneven triangle tells them
// apart. The tangent at a waypoint bisects the unit directions to its two neighbours, and
// both handles are `tangentLengths` long whatever the segment's length (4, 5 and 3 here).
// Midpoints worked out by hand from those rules.
TEST_F(Walker, UnevenPathMidpointsFollowTheTangentAndHandleRules) {
    setPath({{0, 0, 0}, {4, 0, 0}, {0, 0, 3}});
    walker.tangentLengths = 2;
    struct Case { float t; Vec3 expected; };
    for (const Case& c : {Case{0.5f, {2.29316f, 0, -1.24184f}}, Case{1.5f, {2.90799f, 0, 2.54692f}},
                          Case{2.5f, {-1.20115f, 0, 1.69492f}}}) {
        SCOPED_TRACE(c.t);
        expectNear(walker.Plot(c.t), c.expected, 1e-4f);
    }
}

TEST_F(Walker, WalksAStraightPathAtSpeedFacingForward) {
    setPath(kLine);
    walker.speed = 2;
    startAt(1);  // on waypoint 1, x = 10
    Vec3 last = man.position();
    for (int frame = 0; frame < 20; ++frame) {
        rt.step(0.1f);
        Vec3 now = man.position();
        EXPECT_NEAR(distance(now, last), 0.2f, 2e-3f) << "frame " << frame;
        EXPECT_NEAR(now.y, 0, 1e-5f);
        EXPECT_NEAR(now.z, 0, 1e-5f);
        last = now;
    }
    EXPECT_NEAR(man.position().x, 14, 0.02f);
    expectNear(man.forward(), {1, 0, 0});
}

TEST_F(Walker, TwoWaypointsShuttleOnTheLineBetweenThem) {
    setPath({{0, 0, 0}, {6, 0, 0}});
    walker.speed = 3;
    startAt(0.25f);
    Vec3 last = man.position();
    float heading = 1;
    int turns = 0;
    for (int frame = 0; frame < 100; ++frame) {
        rt.step(0.1f);
        Vec3 p = man.position();
        SCOPED_TRACE(frame);
        EXPECT_NEAR(p.y, 0, 1e-5f);
        EXPECT_NEAR(p.z, 0, 1e-5f);
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 6);
        EXPECT_NEAR(distance(p, last), 0.3f, 2e-3f);  // a full step, even where it turns
        if ((p.x - last.x) * heading < 0) {
            heading = -heading;
            ++turns;
        }
        last = p;
    }
    // 30 units walked on a 6-unit line: back and forth several times.
    EXPECT_GE(turns, 4);
}

TEST_F(Walker, OneWaypointHoldsTheWalkerOnIt) {
    setPath({{3, 0, 4}});
    man.setEulerAngles({0, 90, 0});
    scene.activateAll();
    for (int frame = 0; frame < 5; ++frame) rt.step(0.1f);
    expectNear(man.position(), {3, 0, 4}, 1e-5f);
    expectNear(man.forward(), {1, 0, 0});  // nowhere to face: keeps its heading
}

// How far `time` moves in one frame, by situation: the minimum advance and the one-segment cap.
TEST_F(Walker, OneFrameAdvanceByCase) {
    setPath(kLine);
    struct Case {
        const char* what;
        float speed, dt, timeScale;
        Vec3 standAt;  // where the walker stands before the frame (nan: on its path)
        float expectedAdvance;
    };
    const float onPath = std::nanf("");
    scene.activateAll();
    const Case cases[] = {
        {"every probe within one step (huge speed)", 1000, 0.1f, 1, {onPath, 0, 0}, 1 - kMinAdvance},
        {"standing away from the path", 1, 0.1f, 1, {15, 50, 0}, kMinAdvance},
        {"time scale 0: creeps while paused", 1, 0.1f, 0, {onPath, 0, 0}, kMinAdvance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        walker.speed = c.speed;
        walker.time = 1;
        man.setPosition(std::isnan(c.standAt.x) ? walker.Plot(1) : c.standAt);
        rt.setTimeScale(c.timeScale);
        rt.step(c.dt);
        EXPECT_FLOAT_EQ(walker.time, 1 + c.expectedAdvance);
        expectNear(man.position(), walker.Plot(walker.time), 1e-5f);  // jumps onto the path
    }
}

TEST_F(Walker, WalksNormallyAfterJumpingOntoItsPath) {
    setPath(kLine);
    walker.speed = 2;
    walker.time = 2;
    man.setPosition({20, 30, 0});  // away from the path when enabled
    scene.activateAll();
    rt.step(0.1f);
    EXPECT_FLOAT_EQ(walker.time, 2 + kMinAdvance);
    Vec3 before = man.position();
    rt.step(0.1f);
    EXPECT_NEAR(distance(man.position(), before), 0.2f, 2e-3f);
}

TEST_F(Walker, DisabledOrInactiveKeepsTimeAndContinuesWhereItStopped) {
    setPath(kLine);
    walker.speed = 2;
    startAt(1);
    rt.step(0.1f);
    const float stopped = walker.time;
    const Vec3 where = man.position();
    walker.setEnabled(false);
    for (int i = 0; i < 3; ++i) rt.step(0.1f);
    EXPECT_EQ(walker.time, stopped);
    EXPECT_EQ(man.position(), where);
    man.setActive(false);
    walker.setEnabled(true);
    rt.step(0.1f);
    EXPECT_EQ(walker.time, stopped);
    man.setActive(true);
    rt.step(0.1f);
    EXPECT_GT(walker.time, stopped);
    EXPECT_NEAR(distance(man.position(), where), 0.2f, 2e-3f);
}

TEST_F(Walker, WrapsPastTheLastWaypointBackToTheFirst) {
    setPath(kLine);
    expectNear(walker.Plot(5), kLine[0], 1e-5f);
    expectNear(walker.Plot(7.5f), walker.Plot(2.5f), 1e-4f);
    walker.speed = 50;
    startAt(4);  // the closing segment, from the last waypoint back to the first
    for (int i = 0; i < 5; ++i) rt.step(0.2f);
    EXPECT_GT(walker.time, 5);
    EXPECT_LT(man.position().x, 40);
}

TEST_F(Walker, MovedWaypointBendsThePathAtOnce) {
    setPath(kLine);
    startAt(1);
    rt.step(0.1f);
    path.waypoints[2]->setPosition({20, 0, 5});
    expectNear(walker.Plot(2), {20, 0, 5}, 1e-5f);
    walker.speed = 1000;  // reach the moved waypoint's segment this frame
    rt.step(0.1f);
    EXPECT_GT(man.position().z, 0.1f);
}

// The walker keeps its path segments from frame to frame; every change the path is built
// from must make it build them again, so that it stands exactly where Plot, which builds
// afresh, says it should.
TEST_F(Walker, ChangesToWhatThePathIsBuiltFromRebuildIt) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"an end waypoint of the segment walked moved",
         [this] { path.waypoints[2]->setPosition({20, 0, 5}); }},
        {"an outer neighbour (only a tangent) moved",
         [this] { path.waypoints[0]->setPosition({0, 0, -8}); }},
        {"the waypoints' parent moved", [this] { container.setPosition({0, 3, 4}); }},
        {"a waypoint turned with its parent",
         [this] { container.setRotation(Quat::euler({0, 20, 0})); }},
        {"a waypoint replaced in the list",
         [this] { path.waypoints[1] = &scene.createObject("Other"); }},
        {"the tangent length changed", [this] { walker.tangentLengths = 4; }},
    };
    setPath(kLine);
    walker.speed = 2;
    startAt(1.2f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 3; ++i) rt.step(0.1f);  // built, then kept
        EXPECT_EQ(man.position(), walker.Plot(walker.time));
        const Vec3 before = walker.Plot(walker.time);
        c.change();
        ASSERT_NE(walker.Plot(walker.time), before);  // the change does bend the path here
        rt.step(0.1f);
        EXPECT_EQ(man.position(), walker.Plot(walker.time));
    }
}

TEST_F(Walker, CheckReversesTheWaypointsOnceAtSceneStart) {
    const std::vector<Vec3> points{{0, 0, 0}, {10, 0, 0}, {20, 0, 3}, {30, 0, 0}, {40, 0, 0}};
    setPath(points);
    path.check = true;
    walker.setEnabled(false);
    scene.activateAll();
    rt.step(0.02f);  // the scene starts
    for (int k = 0; k < 5; ++k) expectNear(walker.Plot(static_cast<float>(k)), points[4 - k], 1e-5f);
    rt.step(0.02f);  // only once
    expectNear(walker.Plot(0), points[4], 1e-5f);
}

TEST_F(Walker, ReversedPathIsInPlaceBeforeTheFirstStep) {
    setPath(kLine);
    path.check = true;
    walker.speed = 1;
    man.setPosition(kLine[4]);  // where the reversed path begins
    scene.activateAll();
    rt.step(0.1f);
    EXPECT_NEAR(man.position().x, 39.9f, 2e-3f);  // heading from 40 towards 30
    expectNear(man.forward(), {-1, 0, 0});
}

TEST_F(Walker, AuthoringFaultsLeaveTheWalkerStandingAndAreLoggedOnce) {
    struct Case { const char* what; bool container; bool waypoints; float time; };
    for (const Case& c : {Case{"no container", false, true, 0}, Case{"no waypoints", true, false, 0},
                          Case{"negative time", true, true, -1}}) {
        SCOPED_TRACE(c.what);
        Runtime rt2{testsupport::quietServices()};
        Scene& s = rt2.newScene("t");
        SceneObject& box = s.createObject("Path");
        auto& p = box.add<AIWayPoints>();
        SceneObject& w = s.createObject("W", &box);
        w.setPosition({5, 0, 0});
        if (c.waypoints) p.waypoints = {&w, &w};
        SceneObject& m = s.createObject("Man");
        m.setPosition({1, 2, 3});
        auto& mover = m.add<BezierMover>();
        mover.waypointscontainer = c.container ? &box : nullptr;
        mover.time = c.time;
        s.activateAll();
        rt2.step(0.1f);
        rt2.step(0.1f);
        expectNear(m.position(), {1, 2, 3}, 0);
        EXPECT_EQ(std::count_if(rt2.log().lines().begin(), rt2.log().lines().end(),
                                [](const std::string& l) { return l.find("BezierMover on Man") != std::string::npos; }),
                  1);
    }
}

// How a scene authors a path: the container lists its waypoints (here its own children)
// in its `waypoints` field; the walker names the container's object.
TEST(WalkerScene, AuthoredPathFromSceneText) {
    Runtime rt{testsupport::quietServices()};
    std::string error;
    auto desc = rt.scenes().parseSceneText(R"({"objects": [
      {"name": "Paths", "children": [
        {"name": "ToBus", "components": [{"type": "AIWayPoints", "check": true,
           "waypoints": ["/Paths/ToBus/P0", "/Paths/ToBus/P1", "/Paths/ToBus/P2"]}],
         "children": [{"name": "P0", "position": [0, 0, 0]}, {"name": "P1", "position": [0, 0, 10]},
                      {"name": "P2", "position": [10, 0, 10]}]}]},
      {"name": "Man", "position": [10, 0, 10], "components": [
        {"type": "BezierMover", "waypointscontainer": "/Paths/ToBus", "speed": 1.5,
         "tangentLengths": 2, "time": 0}]}
    ]})", "Walk.json", error);
    ASSERT_NE(desc, nullptr) << error;
    rt.setScene(*desc);
    SceneObject* man = rt.scene().findByPath("Man");
    ASSERT_NE(man, nullptr);
    auto* walker = man->get<BezierMover>();
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->speed, 1.5f);
    EXPECT_EQ(walker->tangentLengths, 2.0f);
    rt.step(0.1f);
    // Reversed: it sets off from P2 towards P1.
    EXPECT_NEAR(distance(man->position(), {10, 0, 10}), 0.15f, 2e-3f);
    EXPECT_LT(man->position().x, 10);
}

// After very many laps the parameter is too large for floats to halve the bracket down to
// the usual width: the step still ends, and the walker stays on its path.
TEST_F(Walker, AWalkerThatLoopedForHoursStillSteps) {
    setPath(kLine);
    startAt(1e5f);
    rt.step(0.1f);
    rt.step(0.1f);
    EXPECT_GE(walker.time, 1e5f);
    expectNear(man.position(), walker.Plot(walker.time), 1e-3f);
}

namespace {

// The walker's step written plainly: every bisection pass probes the curve through Plot.
float plainStep(const BezierMover& w, const Vec3& here, float step) {
    float lower = w.time, upper = w.time + 1, mid = (lower + upper) / 2;
    for (int pass = 1;; ++pass) {
        Vec3 d = w.Plot(mid) - here;
        if (dot(d, d) > step * step)
            upper = mid;
        else
            lower = mid;
        if (upper - lower <= 0.0001f || pass == 14) break;
        mid = (lower + upper) / 2;
    }
    return (lower + upper) / 2;
}

}  // namespace

// The walk keeps its segments between frames and evaluates its probes in place; its
// parameter must stay the plain search's over Plot to the bit on every frame: corners,
// shuttles back along the same line, loops from long tangents, steps as long as a
// segment, a standing walker, one knocked off its path or put ahead on it, and paths
// near the origin and kilometres out.
TEST(WalkerSearch, EveryStepIsThePlainSearchsToTheBit) {
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        float tangentLengths;
        float speed;
    };
    const std::vector<Vec3> rectangle{{-7.8f, 0, 18}, {-7.8f, 0, 32}, {-9.6f, 0, 32}, {-9.6f, 0, 18}};
    auto shifted = [](std::vector<Vec3> v, Vec3 by) {
        for (Vec3& p : v) p += by;
        return v;
    };
    const Case cases[] = {
        {"rectangle", rectangle, 1, 1.3f},
        {"rectangle far out", shifted(rectangle, {4800, 3, -4800}), 1, 1.3f},
        {"shuttle", {{0, 0, 0}, {10, 0, 0}}, 1, 2},
        {"loops", {{0, 0, 0}, {3, 0, 0}, {3, 0, 3}}, 6, 1},
        {"long steps", {{0, 0, 0}, {2, 0, 0}, {2, 1, 2}, {0, 0, 2}}, 1, 90},
        {"standing", rectangle, 1, 0},
        {"tiny", {{0, 0, 0}, {0.01f, 0, 0}, {0.01f, 0.002f, 0.01f}}, 0.003f, 0.02f},
        {"hilly", {{0, 0, 0}, {20, 5, 0}, {40, -3, 10}, {25, 8, 30}, {-5, 2, 20}}, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt2(testsupport::quietServices());
        Scene& s = rt2.newScene("w");
        SceneObject& holder = s.createObject("Path");
        AIWayPoints& wp = holder.add<AIWayPoints>();
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            SceneObject& w = s.createObject("W" + std::to_string(i), &holder);
            w.setPosition(c.points[i]);
            wp.waypoints.push_back(&w);
        }
        SceneObject& man2 = s.createObject("Man");
        BezierMover& walker2 = man2.add<BezierMover>();
        walker2.waypointscontainer = &holder;
        walker2.tangentLengths = c.tangentLengths;
        walker2.speed = c.speed;
        man2.setPosition(walker2.Plot(0));
        s.activateAll();
        rt2.step(1.0f / 60);
        std::uint32_t seed = 7;
        for (int frame = 0; frame < 600; ++frame) {
            seed = seed * 1664525u + 1013904223u;
            if (seed % 97 == 0) man2.setPosition(man2.position() + Vec3{0.5f, 0, -0.3f});  // knocked off
            if (seed % 89 == 0) man2.setPosition(walker2.Plot(walker2.time + 0.25f));  // put ahead
            const float expected = plainStep(walker2, man2.position(), walker2.speed * rt2.deltaTime());
            walker2.Move(false);
            ASSERT_EQ(walker2.time, expected) << "frame " << frame;
        }
    }
}
