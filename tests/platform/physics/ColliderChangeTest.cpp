// A collider whose size, radius or scale changes while the scene runs is rebuilt in the
// physics world: a trigger grown over a resting crate reports it.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {
struct EnterLog : Behaviour {
    int entered = 0;
    void onTriggerEnter(SceneObject& o) override { entered += o.name() == "Crate"; }
};
HW_REGISTER(EnterLog, "PhysicsEnterLog") {}
}  // namespace

TEST(ColliderChange, AGrownTriggerReportsWhatItNowCovers) {
    struct Case {
        const char* what;
        bool sphere;
        std::function<void(SceneObject&)> grow;
    };
    const Case cases[] = {
        {"box size", false, [](SceneObject& o) { o.get<BoxCollider>()->size = {12, 2, 2}; }},
        {"object scale", false, [](SceneObject& o) { o.setLocalScale({12, 1, 1}); }},
        {"sphere radius", true, [](SceneObject& o) { o.get<SphereCollider>()->radius = 6; }},
    };
    for (const auto& c : cases) {
        Runtime rt(testsupport::quietServices());
        Scene& scene = rt.newScene("grow");
        SceneObject& ground = scene.createObject("Ground");
        ground.setPosition({0, -0.5f, 0});
        ground.add<BoxCollider>().size = {50, 1, 50};
        SceneObject& crate = scene.createObject("Crate");
        crate.setPosition({5, 0.5f, 0});
        crate.add<BoxCollider>();
        crate.add<RigidBody>().mass = 1;
        SceneObject& zone = scene.createObject("Zone");
        zone.setPosition({0, 0.5f, 0});
        if (c.sphere) {
            auto& s = zone.add<SphereCollider>();
            s.radius = 1;
            s.isTrigger = true;
        } else {
            auto& b = zone.add<BoxCollider>();
            b.size = {1, 1, 1};
            b.isTrigger = true;
        }
        auto& log = zone.add<EnterLog>();
        scene.activateAll();
        for (int i = 0; i < 30; ++i) rt.step(0.02f);
        EXPECT_EQ(log.entered, 0) << c.what;
        c.grow(zone);
        for (int i = 0; i < 5; ++i) rt.step(0.02f);
        EXPECT_EQ(log.entered, 1) << c.what;
    }
}
