// The chase camera: behind and above its target on a damped spring in game time, swinging
// round behind turns, kept in front of walls, shaken by a hit.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"
#include "platform/render/FollowCamera.h"

using namespace hw;

namespace {

struct Rig : ::testing::Test {
    Rig() {
        RuntimeServices s;
        s.echoLog = false;
        rt = std::make_unique<Runtime>(std::move(s));
        Scene& scene = rt->newScene("t");
        target = &scene.createObject("Bus");
        target->setLocalPosition({0, 0, 10});
        cam = &scene.createObject("Cam");
        follow = &cam->add<FollowCamera>();
        follow->target = target;
        follow->distance = 8;
        follow->height = 3;
        scene.activateAll();
    }
    std::unique_ptr<Runtime> rt;
    SceneObject* target = nullptr;
    SceneObject* cam = nullptr;
    FollowCamera* follow = nullptr;
};

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(Rig, StartsBehindTheTargetLookingAtIt) {
    rt->step(0.02f);
    expectNear(cam->position(), {0, 3, 2});
    Vec3 toTarget = normalize(target->position() + Vec3{0, follow->lookHeight, 0} - cam->position());
    expectNear(cam->forward(), toTarget);
}

TEST_F(Rig, KeepsItsPlaceBehindAMovingTargetAndStandsStillWhenFrozen) {
    rt->step(0.02f);
    // 20 m/s along +z: at a steady speed the spring does not fall behind.
    for (int i = 0; i < 150; ++i) {
        target->setLocalPosition(target->position() + Vec3{0, 0, 20 * 0.02f});
        rt->step(0.02f);
    }
    EXPECT_NEAR(cam->position().z, target->position().z - 8, 0.3f);
    EXPECT_NEAR(cam->position().y, 3, 0.1f);
    // It looks ahead of a moving target, not at it.
    EXPECT_GT(cam->forward().z * 10 + cam->position().z, target->position().z - 8 + 9.0f);
    const Vec3 held = cam->position();
    rt->setTimeScale(0);
    rt->step(0.1f);
    expectNear(cam->position(), held);
}

TEST_F(Rig, SwingsRoundBehindATurnWithALag) {
    rt->step(0.02f);
    target->setLocalRotation(Quat::euler({0, 90, 0}));  // now facing +x
    rt->step(0.2f);
    // Still mostly where it was (behind the old heading), not yet behind the new one.
    const Vec3 oldPlace{0, 3, 2}, newPlace{-8, 3, 10};
    EXPECT_LT(distance(cam->position(), oldPlace), distance(cam->position(), newPlace));
    EXPECT_GT(distance(cam->position(), oldPlace), 0.5f);
    for (int i = 0; i < 200; ++i) rt->step(0.02f);
    expectNear(cam->position(), newPlace, 0.05f);
}

TEST_F(Rig, StaysInFrontOfAWallBetweenItAndTheTarget) {
    SceneObject& wall = rt->scene().createObject("Wall");
    wall.setLocalPosition({0, 2, 5});
    wall.add<BoxCollider>().size = {10, 6, 1};  // faces z 4.5 .. 5.5, across the view
    rt->scene().activateAll();
    for (int i = 0; i < 10; ++i) rt->step(0.02f);
    EXPECT_GT(cam->position().z, 5.5f);          // on the target's side of it
    EXPECT_LT(cam->position().z, target->position().z);
}

TEST_F(Rig, AShakeJoltsItAndDiesAway) {
    for (int i = 0; i < 10; ++i) rt->step(0.02f);
    const Vec3 still = cam->position();
    follow->shake(1);
    rt->step(0.05f);
    EXPECT_GT(distance(cam->position(), still), 0.05f);
    for (int i = 0; i < 40; ++i) rt->step(0.02f);
    EXPECT_FLOAT_EQ(follow->shaking(), 0);
    expectNear(cam->position(), still);
}

TEST_F(Rig, FollowsTheHeadingButNotThePitch) {
    follow->stiffness = 0;  // rigid
    target->setLocalRotation(Quat::euler({0, 90, 0}));  // facing +x
    rt->step(0.02f);
    expectNear(cam->position(), {-8, 3, 10});
    target->setLocalRotation(Quat::euler({-30, 90, 0}));  // nose up on a ramp
    rt->step(0.02f);
    expectNear(cam->position(), {-8, 3, 10});
}

TEST_F(Rig, JumpsWhenTheTargetChanges) {
    rt->step(0.02f);
    SceneObject& other = rt->scene().createObject("Car");
    other.setLocalPosition({100, 0, 0});
    follow->target = &other;
    rt->step(0.02f);
    expectNear(cam->position(), {100, 3, -8});
    follow->target = nullptr;
    rt->step(0.02f);
    expectNear(cam->position(), {100, 3, -8});  // no target: stays put
}
