// The physics world follows changes to the running scene between steps: objects with
// colliders activated, deactivated, created or destroyed, colliders added to an object,
// a collider added under a rigid body joining that body.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {

struct EnterCount : Behaviour {
    int entered = 0;
    void onTriggerEnter(SceneObject&) override { ++entered; }
};
HW_REGISTER(EnterCount, "PhysicsEnterCount") {}

// A crate resting on a ground box, a trigger zone around the crate that is off at first.
struct Yard {
    Yard() : rt(testsupport::quietServices()), scene(rt.newScene("yard")) {
        ground = &scene.createObject("Ground");
        ground->setPosition({0, -0.5f, 0});
        ground->add<BoxCollider>().size = {40, 1, 40};
        crate = &scene.createObject("Crate");
        crate->setPosition({0, 0.5f, 0});
        crate->add<BoxCollider>();
        crate->add<RigidBody>();
        crate->add<EnterCount>();
        zone = &trigger("Zone", nullptr);
        zone->setActive(false);
        scene.activateAll();
    }
    SceneObject& trigger(const std::string& name, SceneObject* parent) {
        SceneObject& o = scene.createObject(name, parent);
        auto& c = o.add<BoxCollider>();
        c.size = {3, 3, 3};
        c.isTrigger = true;
        return o;
    }
    void run(int steps) {
        for (int i = 0; i < steps; ++i) rt.step(0.02f);
    }
    int entered() const { return crate->get<EnterCount>()->entered; }
    Runtime rt;
    Scene& scene;
    SceneObject* ground;
    SceneObject* crate;
    SceneObject* zone;
};

struct Case {
    const char* what;
    std::function<void(Yard&)> change;
    int entered;      ///< trigger entries the crate hears after the change
    bool fallsAway;   ///< the crate drops below the ground's top
};

}  // namespace

TEST(PhysicsFollowsTheScene, ChangesBetweenStepsAreSimulatedFromTheNextStep) {
    const Case cases[] = {
        {"a trigger activated around the crate", [](Yard& y) { y.zone->setActive(true); }, 1, false},
        {"a trigger created around the crate",
         [](Yard& y) { y.scene.activateBuilt(y.trigger("Late", nullptr)); }, 1, false},
        {"a trigger collider added to an object around the crate",
         [](Yard& y) {
             SceneObject& post = y.scene.createObject("Post");
             y.scene.activateBuilt(post);
             y.run(5);
             auto& c = post.add<SphereCollider>();
             c.radius = 2;
             c.isTrigger = true;
             y.scene.activateBuilt(post);
         },
         1, false},
        {"a trigger created under an inactive parent stays out", [](Yard& y) { y.trigger("Inside", y.zone); }, 0,
         false},
        {"the ground deactivated", [](Yard& y) { y.ground->setActive(false); }, 0, true},
        {"the ground destroyed", [](Yard& y) { y.rt.destroy(*y.ground); }, 0, true},
        {"the ground's collider disabled", [](Yard& y) { y.ground->get<BoxCollider>()->setEnabled(false); }, 0,
         true},
    };
    for (const Case& c : cases) {
        Yard y;
        y.run(25);
        ASSERT_EQ(y.entered(), 0) << c.what;
        c.change(y);
        y.run(50);
        EXPECT_EQ(y.entered(), c.entered) << c.what;
        EXPECT_EQ(y.crate->position().y < -0.5f, c.fallsAway) << c.what << ": y " << y.crate->position().y;
    }
}

TEST(PhysicsFollowsTheScene, AColliderCreatedUnderABodyJoinsThatBody) {
    // A leg of 1 m hung under the crate lifts it by a metre: the crate's body lands on
    // the leg. The leg is created after a second body but lies before it in
    // scene order (under the crate): it joins the crate, and the other body stays put.
    Yard y;
    SceneObject& stand = y.scene.createObject("Stand");
    stand.setPosition({10, 0.5f, 0});
    stand.add<BoxCollider>();
    stand.add<RigidBody>();
    y.scene.activateBuilt(stand);
    y.run(25);
    y.crate->setPosition({0, 3, 0});  // lifted clear, it lands on its new leg
    SceneObject& leg = y.scene.createObject("Leg", y.crate);
    leg.setPosition(y.crate->position() + Vec3{0, -1, 0});
    leg.add<BoxCollider>();
    y.scene.activateBuilt(leg);
    y.run(75);
    EXPECT_NEAR(y.crate->position().y, 1.5f, 0.05f);
    EXPECT_NEAR(stand.position().y, 0.5f, 0.05f);
}
