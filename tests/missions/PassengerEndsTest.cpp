// Where a walk ends: seat, vanishing and idle triggers (CharSitBus), characters that a
// bus knocks away (DesChar), the state-machine idle switch (ChangeCharAnimation), and the
// door that keeps moving while a character walks (doorlvl2ndAnim).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MissionSceneFixture.h"
#include "missions/BezierMover.h"
#include "missions/CharSitBus.h"
#include "platform/Registry.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipAnimation.h"
#include "platform/physics/RigidBody.h"

using namespace hw;
using missiontest::MissionScene;

namespace {

// A walking passenger on a straight path along z, its seated copy, and one trigger per tag.
const char* kWalkScene = R"({"objects": [
  {"name": "Path", "components": [{"type": "AIWayPoints", "waypoints": ["Path/A", "Path/B", "Path/C"]}],
   "children": [{"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [0, 0, 10]},
                {"name": "C", "position": [0, 0, 20]}]},
  {"name": "Walker", "components": [
    {"type": "Animation", "clips": ["Walking", "IDLE"], "defaultClip": "Walking"},
    {"type": "BezierMover", "waypointscontainer": "Path", "speed": 3},
    {"type": "CharSitBus", "sitCharlvl5": ["Bus/Seated"]}]},
  {"name": "Bus", "children": [{"name": "Seated", "active": false}]},
  {"name": "Seat", "tag": "sit"},
  {"name": "Exit", "tag": "des"},
  {"name": "Spot", "tag": "idle"},
  {"name": "Car", "tag": "traffic"}
]})";

}  // namespace

class WalkEnds : public MissionScene {
protected:
    void SetUp() override { ASSERT_TRUE(build(kWalkScene)); frames(3); }
    BezierMover& walker() { return *obj("Walker").get<BezierMover>(); }
    ClipAnimation& clip() { return *obj("Walker").get<ClipAnimation>(); }
};

TEST_F(WalkEnds, EachTriggerEndsTheWalkOneFrameAfterTheContact) {
    struct Case {
        const char* trigger;
        bool walkerActive, seatedActive, walking;
        const char* clipAfter;
    } const cases[] = {
        {"Seat", false, true, true, "Walking"},
        {"Exit", false, false, true, "Walking"},
        {"Spot", true, false, false, "IDLE"},
        {"Car", true, false, true, "Walking"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trigger);
        SetUp();
        enter("Walker", c.trigger);
        // Nothing yet in the frame of the contact.
        EXPECT_TRUE(obj("Walker").activeSelf());
        EXPECT_FALSE(obj("Bus/Seated").activeSelf());
        EXPECT_TRUE(walker().enabled());
        frames(1);
        EXPECT_EQ(obj("Walker").activeSelf(), c.walkerActive);
        EXPECT_EQ(obj("Bus/Seated").activeSelf(), c.seatedActive);
        EXPECT_EQ(walker().enabled(), c.walking);
        EXPECT_EQ(clip().currentClip(), c.clipAfter);
    }
}

TEST_F(WalkEnds, AnIdlingPassengerStaysPutAndLaterWalksOnFromThere) {
    enter("Walker", "Spot");
    frames(1);
    const Vec3 stoppedAt = obj("Walker").position();
    const float stoppedTime = walker().time;
    frames(30);
    EXPECT_EQ(obj("Walker").position(), stoppedAt);
    EXPECT_EQ(walker().time, stoppedTime);

    walker().setEnabled(true);
    frames(1);
    EXPECT_GT(walker().time, stoppedTime);
    EXPECT_NEAR(distance(obj("Walker").position(), stoppedAt), 3.0f / 60, 0.01f);
}

TEST_F(WalkEnds, ASeatWithoutASeatedCopyStillRemovesTheWalker) {
    obj("Walker").get<CharSitBus>()->sitCharlvl5.clear();
    enter("Walker", "Seat");
    frames(1);
    EXPECT_FALSE(obj("Walker").activeSelf());
    EXPECT_TRUE(rt.log().contains("sitCharlvl5[0] is missing"));
}

namespace {

// Records the frame in which something first entered its object's trigger volume.
struct EnterFrame : Behaviour {
    std::uint64_t frame = 0;
    void onTriggerEnter(SceneObject&) override {
        if (!frame) frame = runtime().frameCount();
    }
};
HW_REGISTER(EnterFrame, "MissionTestEnterFrame") {}

// Records the frame in which its object became active.
struct ShownFrame : Behaviour {
    std::uint64_t frame = 0;
    void onEnable() override { frame = runtime().frameCount(); }
};
HW_REGISTER(ShownFrame, "MissionTestShownFrame") {}

}  // namespace

// The same through the physics world: a walking passenger (kinematic body and capsule)
// walks into a seat trigger inside the bus and is swapped in the next frame.
TEST(SeatByPhysics, TheWalkingPassengerIsSwappedTheFrameAfterItReachesTheSeat) {
    Runtime rt(testsupport::quietServices());
    std::string error;
    auto desc = rt.scenes().parseSceneText(R"({"objects": [
      {"name": "Path", "components": [{"type": "AIWayPoints", "waypoints": ["Path/A", "Path/B"]}],
       "children": [{"name": "A", "position": [0, 1, 0]}, {"name": "B", "position": [0, 1, 30]}]},
      {"name": "Walker", "position": [0, 1, 0], "components": [
        {"type": "RigidBody", "isKinematic": true, "useGravity": false},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8},
        {"type": "Animation", "clips": ["Run"], "defaultClip": "Run"},
        {"type": "BezierMover", "waypointscontainer": "Path", "speed": 4},
        {"type": "CharSitBus", "sitCharlvl5": ["Seated"]}]},
      {"name": "Seated", "active": false, "components": [{"type": "MissionTestShownFrame"}]},
      {"name": "Seat", "tag": "sit", "position": [0, 1, 6], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 1]},
        {"type": "MissionTestEnterFrame"}]}
    ]})", "Seat.json", error);
    ASSERT_NE(desc, nullptr) << error;
    rt.setScene(*desc);
    for (int i = 0; i < 240 && rt.scene().findByPath("Walker")->activeSelf(); ++i) rt.step(1.0f / 60);

    const auto contact = rt.scene().findByPath("Seat")->get<EnterFrame>()->frame;
    const auto shown = rt.scene().findByPath("Seated")->get<ShownFrame>()->frame;
    ASSERT_GT(contact, 0u);
    EXPECT_EQ(shown, contact + 1);
    EXPECT_FALSE(rt.scene().findByPath("Walker")->activeSelf());
    EXPECT_NEAR(rt.scene().findByPath("Walker")->position().z, 5.0f, 0.5f);  // stopped at the seat
}

class KnockedAway : public MissionScene {};

TEST_F(KnockedAway, ByThePlayerTagOrTheThreeBusNamesOnly) {
    struct Case {
        const char* name;
        const char* tag;
        bool removed;
    } const cases[] = {
        {"Truck", "Player", true}, {"BUS", "Untagged", true},  {"BUS1", "Untagged", true},
        {"BUS2", "traffic", true}, {"BUS3", "Untagged", false}, {"Bus", "Untagged", false},
        {"bus1", "Untagged", false}, {"Car", "traffic", false}, {"Player", "Untagged", false},
        {"BUS ", "Untagged", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.tag);
        ASSERT_TRUE(build(std::string(R"({"objects": [
          {"name": "Pedestrian", "components": [{"type": "DesChar"}]},
          {"name": ")") + c.name + R"(", "tag": ")" + c.tag + R"("}]})"));
        enter(c.name, "Pedestrian");
        EXPECT_NE(find("Pedestrian"), nullptr);  // not in the frame of the contact
        frames(1);
        EXPECT_EQ(find("Pedestrian") == nullptr, c.removed);
        EXPECT_NE(find(c.name), nullptr);  // the bus itself is untouched
    }
}

class StateMachineIdle : public MissionScene {};

TEST_F(StateMachineIdle, OnlyAnIdleTriggerSetsIsIdleAndNothingClearsIt) {
    ASSERT_TRUE(build(R"({"objects": [
      {"name": "Soldier", "components": [
        {"type": "Animator", "boolParameters": ["isIdle"], "boolStates": ["Idle"], "defaultState": "Walk"},
        {"type": "ChangeCharAnimation", "transAnimator": "Soldier"}]},
      {"name": "Spot", "tag": "idle"},
      {"name": "Seat", "tag": "sit"}]})"));
    Animator& anim = *obj("Soldier").get<Animator>();
    enter("Soldier", "Seat");
    EXPECT_FALSE(anim.getBool("isIdle"));
    enter("Soldier", "Spot");
    EXPECT_TRUE(anim.getBool("isIdle"));
    rt.deliverContact(ContactKind::Exit, obj("Soldier"), obj("Spot"));
    enter("Soldier", "Seat");
    frames(5);
    EXPECT_TRUE(anim.getBool("isIdle"));
    EXPECT_EQ(anim.currentState(), "Idle");
}

class DoorWhileWalking : public MissionScene {};

// Each frame the walker is checked one frame later, and the door asked to play then.
TEST_F(DoorWhileWalking, TheDoorPlaysWhileTheWalkerIsEnabledOneFrameLate) {
    ASSERT_TRUE(build(R"({"objects": [
      {"name": "Path", "components": [{"type": "AIWayPoints", "waypoints": ["Path/A", "Path/B"]}],
       "children": [{"name": "A"}, {"name": "B", "position": [0, 0, 10]}]},
      {"name": "Door", "components": [{"type": "Animation", "clips": ["Open"], "lengths": [0.5],
        "defaultClip": "Open", "playAutomatically": false, "loop": false}]},
      {"name": "Figure", "active": false, "components": [
        {"type": "BezierMover", "waypointscontainer": "Path"},
        {"type": "doorlvl2ndAnim", "DOAnim": "Door"}]}]})"));
    ClipAnimation& door = *obj("Door").get<ClipAnimation>();
    BezierMover& walker = *obj("Figure").get<BezierMover>();
    obj("Figure").setActive(true);
    frames(1);
    EXPECT_FALSE(door.isPlaying());  // asked in this frame, checked in the next
    frames(1);
    EXPECT_TRUE(door.isPlaying());
    frames(120);  // the half-second clip is asked again after it runs out
    EXPECT_TRUE(door.isPlaying());

    walker.setEnabled(false);
    frames(40);
    EXPECT_FALSE(door.isPlaying());
    frames(1);
    walker.setEnabled(true);  // between frames: the check pending from the last frame sees it
    frames(1);
    EXPECT_TRUE(door.isPlaying());
}
