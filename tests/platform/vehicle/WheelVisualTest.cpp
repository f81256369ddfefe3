// The drawn wheels of the bus roll with the wheel colliders and turn with the steering:
// driven forward, the top of a front tyre moves forward faster than the bus (it rolls,
// not slides), and steered right the tyre's axle turns with it.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"
#include "platform/render/SceneView.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"
#include "platform/vehicle/WheelVisual.h"
#include "support/QuietServices.h"

using namespace hw;

TEST(WheelVisual, TheBusTyresRollForwardAndSteerWithTheWheels) {
    Runtime rt(testsupport::quietServices());
    Scene& scene = rt.newScene("flat");
    SceneObject& ground = scene.createObject("Ground");
    ground.setPosition({0, -0.5f, 150});
    ground.add<BoxCollider>().size = {80, 1, 400};
    scene.activateAll();
    SceneObject* bus = rt.instantiate({"Bus"}, {0, 1.3f, 10}, Quat{});
    ASSERT_NE(bus, nullptr);
    auto* vc = bus->get<VehicleController>();
    VehicleInput in{1, 0, 0};
    vc->externalDriver = [&in](VehicleController&) { return in; };
    SceneObject* tyre = bus->child("Wheels")->child("FrontRight")->child("Tyre");
    ASSERT_NE(tyre, nullptr);
    const float radius = tyre->parent()->get<WheelCollider>()->radius;

    for (int i = 0; i < 150; ++i) rt.step(Runtime::kFixedStep);
    // Where the tyre's top point is now and a step later, against the bus's own move.
    auto top = [&] { return transformPoint(worldMatrix(*tyre), {0, radius, 0}); };
    const Vec3 topBefore = top(), busBefore = bus->position();
    rt.step(Runtime::kFixedStep);
    const float busMoved = bus->position().z - busBefore.z, topMoved = top().z - topBefore.z;
    ASSERT_GT(busMoved, 0.05f);
    EXPECT_GT(topMoved, busMoved * 1.5f) << "the top of a rolling wheel moves at twice the vehicle's speed";

    in = {0, 0, 1};  // full right
    for (int i = 0; i < 60; ++i) rt.step(Runtime::kFixedStep);
    const float steer = tyre->parent()->get<WheelCollider>()->steerAngle;
    ASSERT_GT(steer, 5.0f);
    Vec3 axle = tyre->localRotation().rotate({1, 0, 0});
    EXPECT_NEAR(axle.y, 0.0f, 1e-4f) << "spin keeps the axle level";
    EXPECT_LT(axle.z, -0.05f) << "steered right, the right tyre's axle swings back at the outside";
}

// The tyre keeps the turns it worked out while the wheel's angles stay the same; after
// every change of either angle, alone or together, its rotation must be the one worked
// out afresh, to the bit.
TEST(WheelVisual, KeptTurnsFollowEveryChangeOfSteeringAndSpin) {
    Runtime rt(testsupport::quietServices());
    Scene& scene = rt.newScene("wheel");
    SceneObject& wheelObject = scene.createObject("Wheel");
    auto& wheel = wheelObject.add<WheelCollider>();
    SceneObject& tyre = scene.createObject("Tyre", &wheelObject);
    tyre.add<WheelVisual>();
    scene.activateAll();
    struct Angles { float steer, spin; };
    const Angles frames[] = {{0, 0},     {0, 0},      {0, 30},   {0, 30},   {12, 30}, {12, 45},
                             {12, 45},   {-0.0f, 45}, {0, 45},   {0, -0.0f}, {0, 0},  {-5, 400}};
    for (const Angles& a : frames) {
        wheel.steerAngle = a.steer;
        wheel.spin = a.spin;
        rt.step(Runtime::kFixedStep);
        const Quat want = (Quat::axisAngle({0, 1, 0}, a.steer) * Quat::axisAngle({1, 0, 0}, -a.spin)).normalized();
        const Quat got = tyre.localRotation();
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "steer " << a.steer << ", spin " << a.spin;
    }
}
