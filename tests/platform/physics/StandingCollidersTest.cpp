// Standing (static) colliders are placed once and visited again only when they move or
// the scene's structure changes: taken out one by one, moved, and put back, each keeps
// holding up what stands on it and naming itself in its contacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {

struct TouchLog : Behaviour {
    std::vector<std::string> touched;
    void onCollisionEnter(SceneObject& o) override { touched.push_back(o.name()); }
};
HW_REGISTER(TouchLog, "PhysicsTouchLog") {}

// Four pads in a row, 10 m apart; a crate dropped over one lands on it.
struct Pads {
    Pads() : rt(testsupport::quietServices()), scene(rt.newScene("pads")) {
        for (int i = 0; i < 4; ++i) {
            SceneObject& p = scene.createObject("Pad" + std::to_string(i));
            p.setPosition({10.0f * static_cast<float>(i), -0.5f, 0});
            p.add<BoxCollider>().size = {4, 1, 4};
            pads.push_back(&p);
        }
        scene.activateAll();
        run(2);
    }
    // Drops a crate over x and lets it fall for a second; where it came to be.
    SceneObject& drop(float x, const std::string& name) {
        SceneObject& c = scene.createObject(name);
        c.setPosition({x, 2, 0});
        c.add<BoxCollider>();
        c.add<RigidBody>();
        c.add<TouchLog>();
        scene.activateBuilt(c);
        run(50);
        return c;
    }
    void run(int steps) {
        for (int i = 0; i < steps; ++i) rt.step(0.02f);
    }
    Runtime rt;
    Scene& scene;
    std::vector<SceneObject*> pads;
};

}  // namespace

TEST(StandingColliders, TakenOutMovedAndBackEachHoldsWhatStandsOnIt) {
    Pads y;
    y.pads[0]->setActive(false);  // the first out: the others keep their places
    y.pads[2]->setActive(false);
    y.run(1);
    SceneObject& onGone = y.drop(0, "CrateA");
    SceneObject& onLast = y.drop(30, "CrateB");
    EXPECT_LT(onGone.position().y, -2.0f);  // nothing under it any more
    EXPECT_NEAR(onLast.position().y, 0.5f, 0.05f);
    EXPECT_EQ(onLast.get<TouchLog>()->touched, std::vector<std::string>{"Pad3"});

    // A pad moved under a falling crate catches it there; one switched on again is back.
    y.pads[1]->setPosition({50, -0.5f, 0});
    y.pads[2]->setActive(true);
    y.run(1);
    SceneObject& onMoved = y.drop(50, "CrateC");
    SceneObject& onBack = y.drop(20, "CrateD");
    SceneObject& whereItWas = y.drop(10, "CrateE");
    EXPECT_NEAR(onMoved.position().y, 0.5f, 0.05f);
    EXPECT_EQ(onMoved.get<TouchLog>()->touched, std::vector<std::string>{"Pad1"});
    EXPECT_NEAR(onBack.position().y, 0.5f, 0.05f);
    EXPECT_EQ(onBack.get<TouchLog>()->touched, std::vector<std::string>{"Pad2"});
    EXPECT_LT(whereItWas.position().y, -2.0f);
}
