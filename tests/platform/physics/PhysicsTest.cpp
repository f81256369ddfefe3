// Bullet physics through the runtime: triggers, collisions, kinematic and frozen bodies,
// disabled colliders, determinism.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Runtime.h"
#include "support/QuietServices.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"

using namespace hw;

namespace {

// Drives scenes through the runtime and checks what Bullet does with them, by the events objects
// receive and by where they end up. The World fixture gives each test a new runtime and scene; box
// fills it with objects that carry this log. A test activates the scene once its objects are
// built, runs it for some seconds, and then reads logs and positions. The last test does without
// the fixture, because it needs two separate runtimes to compare.
struct ContactLog : Behaviour {
    std::vector<std::string> events;
    void onTriggerEnter(SceneObject& o) override { events.push_back("enter " + o.name()); }
    void onTriggerExit(SceneObject& o) override { events.push_back("exit " + o.name()); }
    void onCollisionEnter(SceneObject& o) override { events.push_back("collide " + o.name()); }
};
HW_REGISTER(ContactLog, "PhysicsContactLog") {}

struct World : ::testing::Test {
    World() : rt(testsupport::quietServices()), scene(rt.newScene("physics")) {}
    // Without dynamic the object gets no RigidBody and its collider stands still. The log is added
    // either way, so both sides of a meeting can be checked.
    SceneObject& box(const std::string& name, Vec3 at, Vec3 size, bool dynamic, bool trigger = false) {
        SceneObject& o = scene.createObject(name);
        o.setPosition(at);
        auto& c = o.add<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        if (dynamic) o.add<RigidBody>().mass = 1;
        o.add<ContactLog>();
        return o;
    }
    void run(float seconds) {
        // The 0.5 rounds to the nearest step count. A quotient such as 1.5 / 0.02 may come out
        // just under 75, and the cast alone would then drop a step.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) rt.step(0.02f);
    }
    static std::vector<std::string>& events(SceneObject& o) { return o.get<ContactLog>()->events; }
    // Declared before scene, which is initialised from it.
    Runtime rt;
    Scene& scene;
};

}  // namespace

TEST_F(World, FallingBoxPassesThroughTriggerEnterThenExitOnceEach) {
    SceneObject& falling = box("Crate", {0, 6, 0}, {1, 1, 1}, true);
    SceneObject& gate = box("Gate", {0, 3, 0}, {4, 0.5f, 4}, false, true);
    scene.activateAll();
    run(3);
    EXPECT_EQ(events(falling), (std::vector<std::string>{"enter Gate", "exit Gate"}));
    EXPECT_EQ(events(gate), (std::vector<std::string>{"enter Crate", "exit Crate"}));
    EXPECT_LT(falling.position().y, 0);  // nothing below: it kept falling
}

TEST_F(World, CollisionEnterNamesTheOtherObjectOnce) {
    SceneObject& falling = box("Crate", {0, 2, 0}, {1, 1, 1}, true);
    // The ground's top is at 0.5 and the crate is 0.5 from centre to face, which gives the resting
    // height of 1.0 expected below.
    SceneObject& ground = box("Ground", {0, 0, 0}, {20, 1, 20}, false);
    scene.activateAll();
    run(2);
    EXPECT_EQ(events(falling), std::vector<std::string>{"collide Ground"});
    EXPECT_EQ(events(ground), std::vector<std::string>{"collide Crate"});
    EXPECT_NEAR(falling.position().y, 1.0f, 0.05f);  // resting on the ground
}

TEST_F(World, ChildCollidersReportToTheirObjectAndTheBodyObject) {
    SceneObject& bus = scene.createObject("Bus");
    bus.setPosition({0, 6, 0});
    bus.add<RigidBody>().mass = 100;
    bus.add<ContactLog>();
    // The hull has a collider but no body, so it is part of the bus's body above it. The bus has
    // no collider itself and can only learn of the stop through the hull.
    SceneObject& hull = scene.createObject("Hull", &bus);
    hull.add<BoxCollider>().size = {2, 1, 4};
    hull.add<ContactLog>();
    box("Stop", {0, 3, 0}, {6, 0.5f, 6}, false, true);
    scene.activateAll();
    run(1.5f);
    EXPECT_EQ(events(hull), (std::vector<std::string>{"enter Stop", "exit Stop"}));
    EXPECT_EQ(events(bus), (std::vector<std::string>{"enter Stop", "exit Stop"}));
}

// A body resting on the ground on several colliders at once: each of them touches it
// once, however their contact points come and go while it settles.
TEST_F(World, EachColliderOfABodyRestingOnSeveralTouchesTheGroundOnce) {
    SceneObject& ground = box("Ground", {0, 0, 0}, {20, 1, 20}, false);
    SceneObject& cart = scene.createObject("Cart");
    // A foot is 0.2 from centre to face and the ground's top is at 0.5, so the cart comes to rest
    // near 0.7 after a short drop.
    cart.setPosition({0, 1.2f, 0});
    cart.setRotation(Quat::euler({2, 0, 1}));  // landing a little askew
    cart.add<RigidBody>().mass = 50;
    const char* names[] = {"Wheel", "Axle", "Skid", "Foot"};
    const Vec3 places[] = {{1.5f, 0, 1.5f}, {-1.5f, 0, 1.5f}, {1.5f, 0, -1.5f}, {-1.5f, 0, -1.5f}};
    std::vector<SceneObject*> feet;
    for (int i = 0; i < 4; ++i) {
        SceneObject& f = scene.createObject(names[i], &cart);
        f.setLocalPosition(places[i]);
        f.add<BoxCollider>().size = {0.6f, 0.4f, 0.6f};
        f.add<ContactLog>();
        feet.push_back(&f);
    }
    scene.activateAll();
    run(4);
    for (SceneObject* f : feet) EXPECT_EQ(events(*f), std::vector<std::string>{"collide Ground"}) << f->name();
    std::vector<std::string> seen = events(ground);
    // The tilt decides which foot lands first, and that order is not part of the rule, so the
    // names are sorted before comparing.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"collide Axle", "collide Foot", "collide Skid", "collide Wheel"}));
}

TEST_F(World, KinematicStopsDeadAndFreezeAllHoldsUntilReleased) {
    SceneObject& k = box("Held", {0, 5, 0}, {1, 1, 1}, true);
    SceneObject& f = box("Frozen", {5, 5, 0}, {1, 1, 1}, true);
    scene.activateAll();
    run(0.5f);
    // The body must already be falling here, so that the switch to kinematic is shown to stop a
    // moving body and not one at rest.
    float yBefore = k.position().y;
    EXPECT_LT(yBefore, 5.0f);
    k.get<RigidBody>()->setKinematic(true);
    auto* frozen = f.get<RigidBody>();
    frozen->setConstraints(Constraints::FreezeAll);
    // Clears the speed gained in the fall, so the later drop starts from rest.
    frozen->velocity = {0, 0, 0};
    Vec3 frozenAt = f.position();
    for (int i = 0; i < 50; ++i) {
        // Pushed anew in every step, so the freeze has to hold against a steady force and not just
        // against gravity.
        frozen->addForce({500, 0, 0});
        rt.step(0.02f);
    }
    EXPECT_FLOAT_EQ(k.position().y, yBefore);
    EXPECT_NEAR(distance(f.position(), frozenAt), 0.0f, 1e-4f);
    frozen->setConstraints(Constraints::None);
    run(0.5f);
    EXPECT_LT(f.position().y, frozenAt.y - 0.5f);
}

TEST_F(World, DisabledColliderAndInactiveObjectRaiseNoContacts) {
    SceneObject& a = box("A", {0, 6, 0}, {1, 1, 1}, true);
    SceneObject& offTrigger = box("Off", {0, 4, 0}, {4, 0.5f, 4}, false, true);
    SceneObject& hidden = box("Hidden", {0, 2, 0}, {4, 0.5f, 4}, false, true);
    // Two different ways to be absent, a component switched off and a whole object switched off,
    // both set before activation. The crate falls through both places, so either trigger would
    // show in its log if it still counted.
    offTrigger.get<BoxCollider>()->setEnabled(false);
    hidden.setActive(false);
    scene.activateAll();
    run(2);
    EXPECT_TRUE(events(a).empty());
}

TEST_F(World, TeleportByGameCodeMovesTheBody) {
    SceneObject& a = box("A", {0, 1, 0}, {1, 1, 1}, true);
    box("Ground", {0, 0, 0}, {100, 1, 100}, false);
    scene.activateAll();
    run(0.5f);
    // The body is dynamic and at rest when game code moves it. The physics world must take over
    // the new place instead of writing back its own, after which the crate drops from 2 to its
    // resting height of 1.
    a.setPosition({30, 2, 0});
    run(1);
    EXPECT_NEAR(a.position().x, 30, 0.01f);
    EXPECT_NEAR(a.position().y, 1, 0.05f);
}

TEST(PhysicsDeterminism, SameInputsGiveTheSamePositionsBitForBit) {
    // Builds everything anew on each call, runtime included, so nothing can carry over from the
    // first run to the second.
    auto simulate = [] {
        Runtime rt(testsupport::quietServices());
        Scene& scene = rt.newScene("d");
        SceneObject& ground = scene.createObject("Ground");
        ground.add<BoxCollider>().size = {50, 1, 50};
        std::vector<SceneObject*> crates;
        for (int i = 0; i < 6; ++i) {
            SceneObject& o = scene.createObject("C" + std::to_string(i));
            // Each crate starts 1.1 higher than the last, a little aside and turned further, so
            // they land on one another unevenly. Such contacts quickly magnify a small difference
            // between runs.
            o.setPosition({0.3f * i, 2.0f + 1.1f * i, 0.2f * i});
            o.setEulerAngles({10.0f * i, 5.0f * i, 0});
            o.add<BoxCollider>();
            o.add<RigidBody>().mass = 1 + i;
            crates.push_back(&o);
        }
        scene.activateAll();
        for (int i = 0; i < 150; ++i) rt.step(1.0f / 60);
        std::vector<float> out;
        for (auto* c : crates) {
            Vec3 p = c->position();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    };
    // Comparing vectors of floats is exact, with no tolerance, after 150 steps or 2.5 s.
    EXPECT_EQ(simulate(), simulate());
}
