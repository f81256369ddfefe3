// Which meetings the physics world reports: bodies moved by physics or by game code
// (kinematic walkers, a held vehicle) against triggers and static colliders, triggers
// carried by moving objects against bodies; and nothing between colliders that only
// stand still (a trigger lying on the ground, a post inside a trigger).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {

// Runs small scenes and compares, for each named object, the exact list of meetings it was told
// of. Stage builds the ground and boxes, each with this log, and Slide moves some of them by game
// code. A case builds its scene before activation, may change it after the first second, and is
// then run on. Because whole lists are compared, a repeated, missing or misordered event fails as
// well as a wrong one.
struct PairLog : Behaviour {
    std::vector<std::string> events;
    void onTriggerEnter(SceneObject& o) override { events.push_back("enter " + o.name()); }
    void onTriggerExit(SceneObject& o) override { events.push_back("exit " + o.name()); }
    void onCollisionEnter(SceneObject& o) override { events.push_back("collide " + o.name()); }
};
HW_REGISTER(PairLog, "PhysicsPairLog") {}

// Moves its object by game code every physics step, as the path walker moves people.
struct Slide : Behaviour {
    Vec3 perStep{};
    void fixedUpdate() override { object().setPosition(object().position() + perStep); }
};
HW_REGISTER(Slide, "PhysicsSlide") {}

struct Stage {
    Stage() : rt(testsupport::quietServices()), scene(rt.newScene("pairs")) {
        SceneObject& ground = scene.createObject("Ground");
        ground.setPosition({0, -0.5f, 0});
        ground.add<BoxCollider>().size = {60, 1, 60};
        ground.add<PairLog>();
    }
    // The position is set after the parent is given and is meant in the world: the sensor under
    // the carrier at height 3 is placed at height 1, level with the crate.
    SceneObject& box(const std::string& name, Vec3 at, Vec3 size, bool trigger, SceneObject* parent = nullptr) {
        SceneObject& o = scene.createObject(name, parent);
        o.setPosition(at);
        auto& c = o.add<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        o.add<PairLog>();
        return o;
    }
    // Gravity goes off for a kinematic body, so that only game code moves it.
    static RigidBody& body(SceneObject& o, bool kinematic) {
        auto& rb = o.add<RigidBody>();
        rb.isKinematic = kinematic;
        rb.useGravity = !kinematic;
        return rb;
    }
    static void slide(SceneObject& o, Vec3 perStep) { o.add<Slide>().perStep = perStep; }
    void run(int steps) {
        for (int i = 0; i < steps; ++i) rt.step(0.02f);
    }
    // The object must exist and carry a PairLog, as neither lookup is checked for null.
    std::vector<std::string>& events(const std::string& name) {
        return scene.findByName(name)->get<PairLog>()->events;
    }
    // Must stay declared before scene: members are initialised in this order, and scene comes from
    // rt.newScene.
    Runtime rt;
    Scene& scene;
};

using Events = std::vector<std::string>;

struct Case {
    const char* what;
    std::function<void(Stage&)> build;      ///< before activation
    std::function<void(Stage&)> afterwards;  ///< after a first second, then 2 s more run
    // Only the objects named here are compared; an empty list demands that the object heard
    // nothing.
    std::map<std::string, Events> expected;
};

}  // namespace

TEST(ContactPairs, MovingBodiesAndCarriedTriggersReportWhileStandingCollidersDoNot) {
    const Case cases[] = {
        {"a kinematic walker moved through a trigger",
         [](Stage& s) {
             // The walker's lower face is at 1 - 0.9 = 0.1, clear of the ground. It overlaps the
             // zone while its x is within 1 + 0.3 = 1.3 of 0, so at 0.05 a step it enters after
             // about 54 steps and leaves after about 106.
             SceneObject& w = s.box("Walker", {-4, 1, 0}, {0.6f, 1.8f, 0.6f}, false);
             Stage::body(w, true);
             Stage::slide(w, {0.05f, 0, 0});
             s.box("Zone", {0, 1, 0}, {2, 2, 2}, true);
         },
         nullptr,
         {{"Walker", {"enter Zone", "exit Zone"}}, {"Zone", {"enter Walker", "exit Walker"}}, {"Ground", {}}}},
        {"a trigger on a kinematic carrier passes a crate resting on the ground",
         [](Stage& s) {
             s.box("Crate", {0, 0.5f, 0}, {1, 1, 1}, false).add<RigidBody>();
             SceneObject& carrier = s.scene.createObject("Carrier");
             carrier.setPosition({-4, 3, 0});  // its body (a small sphere) passes above the crate
             Stage::body(carrier, true);
             carrier.add<PairLog>();
             Stage::slide(carrier, {0.05f, 0, 0});
             // The sensor has no body of its own and belongs to the carrier's, so both are told of
             // the crate. The crate hears only the sensor's name, the object that holds the
             // collider.
             s.box("Sensor", {-4, 1, 0}, {1, 2, 1}, true, &carrier);
         },
         nullptr,
         {{"Sensor", {"enter Crate", "exit Crate"}},
          {"Carrier", {"enter Crate", "exit Crate"}},
          {"Crate", {"collide Ground", "enter Sensor", "exit Sensor"}},
          {"Ground", {"collide Crate"}}}},
        {"a trigger moved by game code without a body meets a standing kinematic walker",
         [](Stage& s) {
             Stage::body(s.box("Walker", {0, 1, 0}, {0.6f, 1.8f, 0.6f}, false), true);
             Stage::slide(s.box("Tailgate", {-4, 1, 0}, {1, 2, 1}, true), {0.05f, 0, 0});
         },
         nullptr,
         {{"Tailgate", {"enter Walker", "exit Walker"}}, {"Walker", {"enter Tailgate", "exit Tailgate"}}}},
        {"a body held (made kinematic) and then moved still enters a trigger",
         [](Stage& s) {
             SceneObject& bus = s.box("Bus", {-4, 0.5f, 0}, {1, 1, 1}, false);
             Stage::body(bus, false);
             // Slides by nothing for now; the second stage looks this component up and gives it a
             // speed.
             Stage::slide(bus, {});
             s.box("Stop", {0, 1, 0}, {2, 2, 2}, true);
         },
         [](Stage& s) {
             SceneObject& bus = *s.scene.findByName("Bus");
             bus.get<RigidBody>()->setKinematic(true);
             // Raised by 0.2 so it slides clear of the ground, which must be reported only once,
             // from the time it was still dynamic.
             bus.setPosition(bus.position() + Vec3{0, 0.2f, 0});
             bus.get<Slide>()->perStep = {0.05f, 0, 0};
         },
         {{"Bus", {"collide Ground", "enter Stop", "exit Stop"}}, {"Stop", {"enter Bus", "exit Bus"}}}},
        {"a trigger on the ground and a post inside a trigger stand still",
         [](Stage& s) {
             // Mine reaches from -0.5 to 1.5 in height and so cuts into the ground, and Zone and
             // Overlap share the space from x = 4.5 to 6. They overlap from the start, yet none
             // may report, as nothing here moves.
             s.box("Mine", {0, 0.5f, 0}, {3, 2, 3}, true);
             s.box("Post", {5, 1, 0}, {0.3f, 2, 0.3f}, false);
             s.box("Zone", {5, 1, 0}, {2, 2, 2}, true);
             s.box("Overlap", {5.5f, 1, 0}, {2, 2, 2}, true);
         },
         nullptr,
         {{"Mine", {}}, {"Post", {}}, {"Zone", {}}, {"Overlap", {}}, {"Ground", {}}}},
    };
    for (const Case& c : cases) {
        Stage s;
        c.build(s);
        s.scene.activateAll();
        s.run(50);
        if (c.afterwards) c.afterwards(s);
        // 200 steps of 0.02 are 4 s, in which a slide of 0.05 a step covers about 10 m, enough to
        // pass right through from x = -4.
        s.run(200);
        for (const auto& [name, expected] : c.expected) EXPECT_EQ(s.events(name), expected) << c.what << ": " << name;
    }
}
