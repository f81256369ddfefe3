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
// Grows a collider while the scene runs and checks that the physics world notices. Both tests
// build the ground and crate, add a trigger zone that does not reach the crate, and let the scene
// run until it is settled. They then change a size, scale, radius or centre and step a little
// further. This log sits on the zone and counts entries of the crate alone, so it must go from 0
// to exactly 1.
struct EnterLog : Behaviour {
    int entered = 0;
    void onTriggerEnter(SceneObject& o) override { entered += o.name() == "Crate"; }
};
HW_REGISTER(EnterLog, "PhysicsEnterLog") {}

// A ground and a 1 m crate resting on it 5 m along x.
SceneObject& groundAndCrate(Scene& scene) {
    // Centred at -0.5 and 1 m high, the ground has its top at y = 0, where the crate's lower face
    // (0.5 - 0.5) rests.
    SceneObject& ground = scene.createObject("Ground");
    ground.setPosition({0, -0.5f, 0});
    ground.add<BoxCollider>().size = {50, 1, 50};
    SceneObject& crate = scene.createObject("Crate");
    crate.setPosition({5, 0.5f, 0});
    crate.add<BoxCollider>();
    crate.add<RigidBody>().mass = 1;
    return crate;
}
}  // namespace

TEST(ColliderChange, AGrownTriggerReportsWhatItNowCovers) {
    struct Case {
        const char* what;
        bool sphere;
        std::function<void(SceneObject&)> grow;
    };
    // Every change makes the zone reach 6 m from x = 0, past the crate's near face at 5 - 0.5 =
    // 4.5. The crate itself is not touched.
    const Case cases[] = {
        {"box size", false, [](SceneObject& o) { o.get<BoxCollider>()->size = {12, 2, 2}; }},
        {"object scale", false, [](SceneObject& o) { o.setLocalScale({12, 1, 1}); }},
        {"sphere radius", true, [](SceneObject& o) { o.get<SphereCollider>()->radius = 6; }},
        {"parent scale", false, [](SceneObject& o) { o.parent()->setLocalScale({12, 1, 1}); }},
    };
    for (const auto& c : cases) {
        Runtime rt(testsupport::quietServices());
        Scene& scene = rt.newScene("grow");
        groundAndCrate(scene);
        // The holder is there for the parent scale case. It stays at the origin, so scaling it
        // widens the zone without moving its centre along x.
        SceneObject& holder = scene.createObject("Holder");
        SceneObject& zone = scene.createObject("Zone", &holder);
        zone.setLocalPosition({0, 0.5f, 0});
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
        // Before the change the box reaches only x = 0.5 and the sphere x = 1, so an entry here
        // would mean the starting layout is wrong.
        EXPECT_EQ(log.entered, 0) << c.what;
        c.grow(zone);
        for (int i = 0; i < 5; ++i) rt.step(0.02f);
        // Exactly one: rebuilding the collider must not report the same crate again.
        EXPECT_EQ(log.entered, 1) << c.what;
    }
}

// The same for a moving body's own collider: grown by code, it reaches a trigger it did
// not reach before.
TEST(ColliderChange, AGrownBodyReachesATrigger) {
    struct Case {
        const char* what;
        std::function<void(SceneObject&)> grow;
    };
    // The crate stands at x = 5 and the zone ends at 0.5. A width of 12 stretches the crate from
    // -1 to 11; a centre of -5 puts its box right on the zone while the object stays where it is.
    const Case cases[] = {
        {"box size", [](SceneObject& o) { o.get<BoxCollider>()->size = {12, 1, 1}; }},
        {"object scale", [](SceneObject& o) { o.setLocalScale({12, 1, 1}); }},
        {"collider centre", [](SceneObject& o) { o.get<BoxCollider>()->center = {-5, 0, 0}; }},
    };
    for (const auto& c : cases) {
        Runtime rt(testsupport::quietServices());
        Scene& scene = rt.newScene("grow");
        SceneObject& crate = groundAndCrate(scene);
        SceneObject& zone = scene.createObject("Zone");
        zone.setPosition({0, 0.5f, 0});
        auto& b = zone.add<BoxCollider>();
        b.isTrigger = true;
        auto& log = zone.add<EnterLog>();
        scene.activateAll();
        for (int i = 0; i < 30; ++i) rt.step(0.02f);
        EXPECT_EQ(log.entered, 0) << c.what;
        c.grow(crate);
        for (int i = 0; i < 5; ++i) rt.step(0.02f);
        EXPECT_EQ(log.entered, 1) << c.what;
    }
}
