// The proximity door: its clip forward from the start when the player vehicle drives in,
// backwards from where it is when it leaves, or from fully open once the opening finished.
#include "platform/anim/ClipAnimation.h"
#include "world/Door.h"
#include "WorldTestSupport.h"

using namespace hw;

namespace {

// Drives a door through simulated contacts and checks the clip it plays. The fixture builds a gate
// with a two-second, non-looping clip and a bus tagged as the player, then steps once so the door
// can look up its clip. Tests send enter and exit contacts, advance time in fixed steps, and read
// the clip's speed and normalized time.
class DoorTest : public worldtest::WorldScene {
protected:
    // Members initialise in declaration order, so the gate has to come before the two components
    // added to it.
    SceneObject& gate = scene.createObject("Gate");
    ClipAnimation& anim = gate.add<ClipAnimation>();
    Door& door = gate.add<Door>();
    SceneObject& bus = scene.createObject("Bus");

    void SetUp() override {
        anim.clips = {"GateOpen"};
        anim.lengths = {2};
        anim.defaultClip = "GateOpen";
        anim.playAutomatically = false;
        anim.loop = false;
        bus.setTag("Player");
        scene.activateAll();
        rt.step(0.02f);  // the scene starts
    }
    void enter() { rt.deliverContact(ContactKind::Enter, gate, bus); }
    void leave() { rt.deliverContact(ContactKind::Exit, gate, bus); }
    void run(float seconds) {
        // The small margin absorbs rounding in the summed t; one extra step would shift the clip
        // by 0.025 at speed 1, far beyond the 1e-3 tolerance.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) rt.step(0.05f);
    }
    // Reads 0 when the clip has not started and also once it has run off its end, so 0 alone does
    // not mean closed.
    float open() const { return anim.normalizedTime("GateOpen"); }
};

}  // namespace

TEST_F(DoorTest, FindsItsClipWhenTheSceneStarts) {
    EXPECT_EQ(door.anim, &anim);
    EXPECT_EQ(door._animName, "GateOpen");
}

TEST_F(DoorTest, OpensAndClosesByCase) {
    struct Case {
        const char* what;
        float speed, openFor;
        float openAtLeave;   // normalized time when the vehicle leaves
        float closeFor, openAfter;
    };
    // At speed 1, one second covers half of the clip: 1.0 s gives 0.5, and 0.5 s back leaves 0.25.
    const Case cases[] = {
        {"leaves half open: back from there", 1, 1.0f, 0.5f, 0.5f, 0.25f},
        {"leaves after it opened: back from the end", 1, 3.0f, 0.0f, 0.5f, 0.75f},
        {"twice the speed both ways", 2, 0.5f, 0.5f, 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        door.AnimSpeed = c.speed;
        anim.stop();
        enter();
        EXPECT_TRUE(anim.isPlaying());
        EXPECT_EQ(anim.speed("GateOpen"), c.speed);
        run(c.openFor);
        EXPECT_NEAR(open(), c.openAtLeave, 1e-3f);
        leave();
        EXPECT_EQ(anim.speed("GateOpen"), -c.speed);
        EXPECT_TRUE(anim.isPlaying());
        run(c.closeFor);
        EXPECT_NEAR(open(), c.openAfter, 1e-3f);
        // The longest way back is 0.75 of the clip, 1.5 s at speed 1, so two seconds finish every
        // case.
        run(2.0f);  // closed: played back past its start
        EXPECT_FALSE(anim.isPlaying());
    }
}

TEST_F(DoorTest, ComingBackWhileItClosesOpensFromTheStart) {
    enter();
    run(1.5f);
    leave();
    run(0.5f);
    EXPECT_NEAR(open(), 0.5f, 1e-3f);
    enter();
    EXPECT_NEAR(open(), 0.0f, 1e-6f);
    run(0.5f);
    EXPECT_NEAR(open(), 0.25f, 1e-3f);
}

TEST_F(DoorTest, OnlyThePlayerVehicleMovesIt) {
    bus.setTag("traffic");
    enter();
    EXPECT_FALSE(anim.isPlaying());
    // Half open, the clip would have something to play back if the exit were wrongly accepted.
    anim.setNormalizedTime("GateOpen", 0.5f);
    leave();
    EXPECT_EQ(anim.speed("GateOpen"), 1);
    EXPECT_FALSE(anim.isPlaying());
}

TEST(DoorWithoutClip, IgnoresThePlayer) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    SceneObject& gate = s.createObject("Gate");
    auto& door = gate.add<Door>();
    SceneObject& bus = s.createObject("Bus");
    bus.setTag("Player");
    s.activateAll();
    rt.step(0.02f);
    rt.deliverContact(ContactKind::Enter, gate, bus);
    rt.deliverContact(ContactKind::Exit, gate, bus);
    EXPECT_EQ(door.anim, nullptr);
    EXPECT_EQ(door._animName, "");
}
