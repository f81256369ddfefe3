// The chase camera: behind and above its target, smoothed in game time.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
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
        follow->smoothing = 4;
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

TEST_F(Rig, ClosesPartOfTheGapEachFrameAndStandsStillWhenFrozen) {
    rt->step(0.02f);
    target->setLocalPosition({0, 0, 20});
    rt->step(0.1f);
    float z = cam->position().z;
    // exp(-4 * 0.1) leaves 67% of the 10 m gap.
    EXPECT_NEAR(z, 2 + 10 * (1 - std::exp(-0.4f)), 1e-3f);
    rt->setTimeScale(0);
    rt->step(0.1f);
    EXPECT_FLOAT_EQ(cam->position().z, z);
    rt->setTimeScale(1);
    for (int i = 0; i < 100; ++i) rt->step(0.1f);
    expectNear(cam->position(), {0, 3, 12});
}

TEST_F(Rig, FollowsTheHeadingButNotThePitch) {
    follow->smoothing = 0;  // rigid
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
