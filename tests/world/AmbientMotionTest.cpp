// Spinning props, turning rigs, orbits and billboards: what turns, about which axis, and
// whether the rate is per frame or per second of game time.
#include <cstring>

#include "world/EulerTurn.h"
#include "world/FanRotation.h"
#include "world/Rotate.h"
#include "world/RotateAround.h"
#include "world/looktocamera.h"
#include "world/vehicleRotate.h"
#include "WorldTestSupport.h"

using namespace hw;
using worldtest::degreesBetween;
using worldtest::expectNear;
using worldtest::WorldScene;

using AmbientMotion = WorldScene;

// A fixed angle per frame: the same frames at any frame rate give the same turn, so
// one second at 60 frames turns twice as far as at 30.
TEST_F(AmbientMotion, FanAndRigTurnAFixedAnglePerFrame) {
    struct Case { const char* what; float dt; int frames; };
    for (const Case& c : {Case{"30 fps", 1 / 30.0f, 30}, Case{"60 fps", 1 / 60.0f, 60}, Case{"paused", 0.1f, 7}}) {
        SCOPED_TRACE(c.what);
        Runtime r(testsupport::quietServices());
        Scene& s = r.newScene("t");
        SceneObject& fan = s.createObject("Fan");
        fan.setEulerAngles({0, 90, 0});
        fan.add<FanRotation>();
        SceneObject& rig = s.createObject("Rig");
        rig.setEulerAngles({20, 0, 0});
        rig.add<vehicleRotate>();
        s.activateAll();
        if (std::string(c.what) == "paused") r.setTimeScale(0);
        for (int i = 0; i < c.frames; ++i) r.step(c.dt);
        const float n = static_cast<float>(c.frames);
        EXPECT_LT(degreesBetween(fan.rotation(), Quat::euler({0, 90, 0}) * Quat::euler({0, 0, 50 * n})), 0.05f);
        EXPECT_LT(degreesBetween(rig.rotation(), Quat::euler({20, 0, 0}) * Quat::euler({0, 0.5f * n, 0})), 0.05f);
    }
}

// The spinners keep their turn between frames: it must be Quat::euler's to the bit
// whatever the angles do next, a changed angle and a zero's changed sign included.
TEST(EulerTurn, IsEulersTurnAfterEveryChangeOfAngles) {
    const Vec3 angles[] = {{10, 0, 0}, {10, 0, 0}, {66.7f, 0, 0}, {0, 0, 0}, {-0.0f, 0, 0},
                           {0, -0.0f, 0}, {0, 0, 50}, {0, 0.5f, 0}, {10, 0, 0}};
    EulerTurn memo;
    for (const Vec3& a : angles) {
        const Quat want = Quat::euler(a);
        const Quat got = memo.of(a);
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << a.x << " " << a.y << " " << a.z;
    }
}

TEST_F(AmbientMotion, CameraOnATurningRigSwingsAboutTheRigsPivot) {
    SceneObject& rig = scene.createObject("Rig");
    rig.setPosition({5, 0, 5});
    rig.add<vehicleRotate>();
    SceneObject& cam = scene.createObject("Cam", &rig);
    cam.setLocalPosition({0, 2, -10});
    scene.activateAll();
    for (int i = 0; i < 180; ++i) rt.step(0.02f);  // 90 degrees
    expectNear(cam.position(), {-5, 2, 5});
    expectNear(cam.forward(), {1, 0, 0});
}

// Per second of game time: 2 s at any frame rate turn the same; a pause stops the turn.
TEST_F(AmbientMotion, RotateTurnsMinusFiveDegreesPerSecondAboutTheVertical) {
    struct Case { float dt; int frames; float timeScale; float expectedY; };
    for (const Case& c : {Case{0.1f, 20, 1, 20}, Case{0.02f, 100, 1, 20}, Case{0.1f, 20, 0, 30},
                          Case{0.5f, 14, 1, 355}}) {
        SCOPED_TRACE(c.frames);
        Runtime r(testsupport::quietServices());
        Scene& s = r.newScene("t");
        SceneObject& post = s.createObject("Sign");
        post.setEulerAngles({10, 30, 0});
        auto& rot = post.add<Rotate>();
        s.activateAll();
        r.setTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i) r.step(c.dt);
        Vec3 e = post.eulerAngles();
        EXPECT_NEAR(e.x, 10, 1e-2f);
        EXPECT_NEAR(e.y, c.expectedY, 1e-2f);
        EXPECT_NEAR(e.z, 0, 1e-2f);
        // The component's own angle keeps counting down past 0 rather than wrapping.
        EXPECT_NEAR(std::fmod(rot.angle.y + 360.0f, 360.0f), c.expectedY, 1e-2f);
    }
}

TEST_F(AmbientMotion, RotateAroundOrbitsAtSpeedDegreesPerSecondFacingItsTarget) {
    struct Case { float speed; float dt; int frames; float expectedDegrees; };
    // 2 s of game time is 100 physics steps however the frames fall.
    for (const Case& c : {Case{5, 0.02f, 100, 10}, Case{5, 0.25f, 8, 10}, Case{45, 0.1f, 20, 90}}) {
        SCOPED_TRACE(c.speed);
        Runtime r(testsupport::quietServices());
        Scene& s = r.newScene("t");
        SceneObject& pivot = s.createObject("Pivot");
        pivot.setPosition({2, 1, 2});
        SceneObject& moon = s.createObject("Moon");
        moon.setPosition({2, 3, 12});
        auto& orbit = moon.add<RotateAround>();
        orbit.speed = c.speed;
        orbit.targetTransform = &pivot;
        s.activateAll();
        for (int i = 0; i < c.frames; ++i) r.step(c.dt);
        // Positive degrees about world up carry +z towards +x.
        const float a = c.expectedDegrees * 3.14159265f / 180.0f;
        expectNear(moon.position(), {2 + 10 * std::sin(a), 3, 2 + 10 * std::cos(a)}, 2e-3f);
        expectNear(moon.forward(), normalize(pivot.position() - moon.position()));
        EXPECT_LT(degreesBetween(orbit.axis, Quat::axisAngle({0, 1, 0}, c.speed * Runtime::kFixedStep)), 1e-3f);
    }
}

TEST(RotatePointAroundPivot, TurnsTheOffsetFromThePivot) {
    struct Case { Vec3 point, pivot; Quat turn; Vec3 expected; };
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 0}, Quat::axisAngle({0, 1, 0}, 90), {0, 0, -1}},
        {{3, 5, 1}, {1, 5, 1}, Quat::axisAngle({0, 1, 0}, 180), {-1, 5, 1}},
        {{1, 2, 3}, {1, 2, 3}, Quat::axisAngle({1, 0, 0}, 33), {1, 2, 3}},
        {{0, 1, 0}, {0, 0, 0}, Quat::axisAngle({1, 0, 0}, 90), {0, 0, 1}},
    };
    for (const Case& c : cases) expectNear(RotateAround::RotatePointAroundPivot(c.point, c.pivot, c.turn), c.expected, 1e-5f);
}

TEST_F(AmbientMotion, BillboardFacesItsCameraEveryFrame) {
    SceneObject& cam = scene.createObject("Cam");
    cam.setPosition({0, 0, 10});
    SceneObject& sign = scene.createObject("Sign");
    sign.add<looktocamera>().Cameravhl = &cam;
    scene.activateAll();
    rt.step(0.02f);
    expectNear(sign.forward(), {0, 0, 1});
    cam.setPosition({-10, 10, 0});
    rt.step(0.02f);
    expectNear(sign.forward(), normalize(Vec3{-1, 1, 0}));
    EXPECT_NEAR(sign.right().y, 0, 1e-4f);
}
