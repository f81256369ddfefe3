// The physics objects of a scene are gathered again on a structure change, but count as
// new (so the physics world brings them in line) only when what it reads of them changed.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsObjects.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {
// A crate: a body with a box.
SceneObject& crateOn(Scene& scene) {
    SceneObject& crate = scene.createObject("Crate");
    crate.add<RigidBody>();
    crate.add<BoxCollider>();
    return crate;
}
}  // namespace

// Reads the entries once, makes one change, reads them again and looks at whether the generation
// moved. Both answers matter: a missed change leaves the physics world stale, and a false one
// makes it do its work again for nothing.
TEST(PhysicsObjects, OnlyChangesToThePhysicsObjectsCountAsNew) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        bool counts;
    };
    const Case cases[] = {
        {"a marker without colliders shown and hidden",
         [](Scene& s) {
             // The roots are indexed in the order they are created below: 0 is the crate, 1 the
             // ground, 2 the marker. Creating them in another order would make the cases change
             // the wrong objects.
             s.roots()[2]->setActive(false);
             s.roots()[2]->setActive(true);
             s.roots()[2]->setActive(false);
         },
         false},
        {"a collider switched off", [](Scene& s) { s.roots()[1]->get<BoxCollider>()->setEnabled(false); }, true},
        {"a collider turned into a trigger, then any structure change",
         [](Scene& s) {
             // The flag is written directly, so the marker is then hidden to give the structure
             // change after which the objects are gathered again.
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
        crateOn(scene);
        scene.createObject("Ground").add<BoxCollider>();
        scene.createObject("Marker");
        scene.activateAll();
        PhysicsObjects objects;
        // The crate's body and box make one entry and the ground the other; the marker has none.
        // This first read also sets the generation that the change is measured from.
        ASSERT_EQ(objects.of(scene).size(), 2u);
        const auto before = objects.generation();
        c.change(scene);
        // Called for its effect on the generation; the entries themselves are not needed.
        objects.of(scene);
        EXPECT_EQ(objects.generation() != before, c.counts);
    }
}

namespace {
// A component added to a running object, its entry points run.
template <class T> void addTo(Scene& scene, SceneObject& o) {
    // The scene is already active, so the new component has to be activated by a separate call.
    o.add<T>();
    scene.activateBuilt(o);
}
}  // namespace

// Kept from one structure change to the next, the entries must always be what a fresh
// gathering of the scene finds: every change that alters them is seen.
TEST(PhysicsObjects, KeptEntriesFollowEveryChangeAsAFreshGatheringWould) {
    // These are references, so a step that destroys an object must be the last to use it.
    struct Yard {
        Scene& scene;
        SceneObject& crate;   // a body with a box
        SceneObject& ground;  // a static box
        SceneObject& holder;  // holds a trigger zone
        SceneObject& zone;
        SceneObject& marker;  // nothing physical
    };
    using Change = std::function<void(Yard&)>;
    struct Case {
        const char* what;
        // A case with two steps has the entries read in between, so the state after the first step
        // must be seen as well.
        std::vector<Change> steps;  ///< the entries are read after each
    };
    const Case cases[] = {
        {"an object with a collider created",
         {[](Yard& y) { y.scene.activateBuilt(y.scene.createObject("Wall").add<BoxCollider>().object()); }}},
        {"an object with a body destroyed",
         {[](Yard& y) {
             // The object goes only when the destroyed ones are flushed, so both calls are needed
             // before the entries are read.
             y.scene.destroy(y.crate);
             y.scene.flushDestroyed();
         }}},
        {"a static collider destroyed and another made in its place",
         {[](Yard& y) {
             // One static collider goes and one comes, so the number of entries is the same as
             // before and cannot reveal the change.
             y.scene.destroy(y.ground);
             y.scene.flushDestroyed();
             y.scene.activateBuilt(y.scene.createObject("Ground2").add<BoxCollider>().object());
         }}},
        {"the last collider destroyed and a new one made (it may take the old one's memory)",
         {[](Yard& y) {
             // The new collider may lie at the old one's address, so comparing pointers alone
             // could take it for the one already known.
             y.scene.destroy(y.zone);
             y.scene.flushDestroyed();
             SceneObject& late = y.scene.createObject("Late", &y.holder);
             late.add<BoxCollider>().isTrigger = true;
             y.scene.activateBuilt(late);
         }}},
        {"the trigger's parent switched off, then on again",
         {[](Yard& y) { y.holder.setActive(false); }, [](Yard& y) { y.holder.setActive(true); }}},
        {"the trigger itself switched off", {[](Yard& y) { y.zone.setActive(false); }}},
        {"a collider added to an object that had none", {[](Yard& y) { addTo<SphereCollider>(y.scene, y.marker); }}},
        {"a body added above a static collider (it joins that body)",
         {[](Yard& y) { addTo<RigidBody>(y.scene, y.holder); }}},
        {"a vehicle controller added beside a body", {[](Yard& y) { addTo<VehicleController>(y.scene, y.crate); }}},
        {"a body made under an object switched off, then that object switched on",
         {[](Yard& y) {
              // The box is built while its parent is off, so it must be absent from the first
              // read. Switching the parent on in the second step brings in both the box and the
              // zone.
              y.holder.setActive(false);
              SceneObject& box = y.scene.createObject("Box", &y.holder);
              box.add<RigidBody>();
              box.add<CapsuleCollider>();
          },
          [](Yard& y) { y.holder.setActive(true); }}},
        {"a collider switched off", {[](Yard& y) { y.ground.get<BoxCollider>()->setEnabled(false); }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime rt(testsupport::quietServices());
        Scene& scene = rt.newScene("objects");
        SceneObject& crate = crateOn(scene);
        SceneObject& ground = scene.createObject("Ground");
        ground.add<BoxCollider>();
        SceneObject& holder = scene.createObject("Holder");
        SceneObject& zone = scene.createObject("Zone", &holder);
        zone.add<BoxCollider>().isTrigger = true;
        SceneObject& marker = scene.createObject("Marker");
        scene.activateAll();
        Yard y{scene, crate, ground, holder, zone, marker};
        PhysicsObjects kept;
        // Read once before the change, so that there are entries to keep; otherwise the first
        // comparison would test a fresh gathering against another.
        kept.of(scene);
        const std::uint64_t before = kept.generation();
        // A new PhysicsObjects has nothing kept and must gather everything. The lambda returns by
        // value, so a reference from of() is copied before the temporary is gone.
        const auto fresh = [&] { return PhysicsObjects().of(scene); };
        ASSERT_EQ(kept.of(scene), fresh());
        for (const Change& step : c.steps) {
            step(y);
            EXPECT_EQ(kept.of(scene), fresh());
        }
        // Needed even where the entries end as they began: switching the holder off and on
        // restores the same list, but it was different in between.
        EXPECT_NE(kept.generation(), before);
    }
}
