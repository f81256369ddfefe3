// The static ray (the follow camera's wall test) meets the standing scenery only: a box
// turned on its object and a sphere where they are, never a trigger or a body, and
// nothing once the way is clear.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"
#include "support/QuietServices.h"

using namespace hw;

TEST(StaticRay, MeetsTheFirstStandingColliderOnTheWay) {
    Runtime rt(testsupport::quietServices());
    Scene& scene = rt.newScene("rays");
    SceneObject& wall = scene.createObject("Wall");  // turned 90 degrees: 1 m thick along x
    wall.setPosition({10, 0, 0});
    wall.setRotation(Quat::euler({0, 90, 0}));
    wall.add<BoxCollider>().size = {6, 4, 1};
    SceneObject& ball = scene.createObject("Ball");
    ball.setPosition({0, 0, 10});
    ball.add<SphereCollider>().radius = 2;
    SceneObject& zone = scene.createObject("Zone");
    zone.setPosition({-10, 0, 0});
    auto& trigger = zone.add<BoxCollider>();
    trigger.size = {4, 4, 4};
    trigger.isTrigger = true;
    SceneObject& crate = scene.createObject("Crate");
    crate.setPosition({0, 0, -10});
    crate.add<BoxCollider>().size = {4, 4, 4};
    crate.add<RigidBody>().useGravity = false;
    scene.activateAll();
    rt.step(0.02f);

    struct Case {
        const char* what;
        Vec3 to;
        bool hits;
        Vec3 at;
    };
    const Case cases[] = {
        {"turned box", {20, 0, 0}, true, {9.5f, 0, 0}},
        {"sphere", {0, 0, 20}, true, {0, 0, 8}},
        {"trigger", {-20, 0, 0}, false, {}},
        {"body", {0, 0, -20}, false, {}},
        {"short of the box", {9, 0, 0}, false, {}},
    };
    for (const Case& c : cases) {
        auto hit = rt.physics().raycastStatic({0, 0, 0}, c.to);
        ASSERT_EQ(hit.has_value(), c.hits) << c.what;
        if (!hit) continue;
        EXPECT_NEAR(hit->point.x, c.at.x, 1e-3f) << c.what;
        EXPECT_NEAR(hit->point.y, c.at.y, 1e-3f) << c.what;
        EXPECT_NEAR(hit->point.z, c.at.z, 1e-3f) << c.what;
    }
}
