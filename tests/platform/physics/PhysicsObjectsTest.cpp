// The physics objects of a scene are gathered again on a structure change, but count as
// new (so the physics world brings them in line) only when what it reads of them changed.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsObjects.h"
#include "platform/physics/RigidBody.h"
#include "support/QuietServices.h"

using namespace hw;

TEST(PhysicsObjects, OnlyChangesToThePhysicsObjectsCountAsNew) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        bool counts;
    };
    const Case cases[] = {
        {"a marker without colliders shown and hidden",
         [](Scene& s) {
             s.roots()[2]->setActive(false);
             s.roots()[2]->setActive(true);
             s.roots()[2]->setActive(false);
         },
         false},
        {"a collider switched off", [](Scene& s) { s.roots()[1]->get<BoxCollider>()->setEnabled(false); }, true},
        {"a collider turned into a trigger, then any structure change",
         [](Scene& s) {
             s.roots()[1]->get<BoxCollider>()->isTrigger = true;
             s.roots()[2]->setActive(false);
         },
         true},
        {"the body's object deactivated", [](Scene& s) { s.roots()[0]->setActive(false); }, true},
        {"a new object with a collider", [](Scene& s) { s.createObject("Wall").add<BoxCollider>(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime rt(testsupport::quietServices());
        Scene& scene = rt.newScene("objects");
        SceneObject& crate = scene.createObject("Crate");
        crate.add<RigidBody>();
        crate.add<BoxCollider>();
        scene.createObject("Ground").add<BoxCollider>();
        scene.createObject("Marker");
        scene.activateAll();
        PhysicsObjects objects;
        ASSERT_EQ(objects.of(scene).size(), 2u);
        const auto before = objects.generation();
        c.change(scene);
        objects.of(scene);
        EXPECT_EQ(objects.generation() != before, c.counts);
    }
}
