// The small trigger points of the missions: soldiers loaded into a truck, first-aid
// boxes, the switch of a two-part level, the computer-driven bus's end point, and the two
// triggers that only log.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "MissionSceneFixture.h"
#include "missions/gonextscript.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneLibrary.h"
#include "support/TempFolder.h"

using namespace hw;
using missiontest::MissionScene;

class ArmyTruck : public MissionScene {};

// Each soldier leaves the scene on its own contact while the truck stays, so the truck must go on
// loading after the first one. The bus and the box then check that other tags remove nothing.
TEST_F(ArmyTruck, EachSoldierIsLoadedOnItsOwnContactAndNothingElseIs) {
    ASSERT_TRUE(build(R"({"objects": [
      {"name": "Truck", "components": [{"type": "ArmyLoad"}]},
      {"name": "S0", "tag": "armyman"}, {"name": "S1", "tag": "armyman"}, {"name": "S2", "tag": "armyman"},
      {"name": "Bus", "tag": "Player"}, {"name": "Box", "tag": "faid"}]})"));
    for (const char* soldier : {"S0", "S1", "S2"}) {
        SCOPED_TRACE(soldier);
        enter("Truck", soldier);
        frames(1);
        EXPECT_EQ(find(soldier), nullptr);
        EXPECT_NE(find("Truck"), nullptr);
    }
    enter("Truck", "Bus");
    enter("Box", "Truck");  // either side of the contact
    frames(1);
    EXPECT_NE(find("Bus"), nullptr);
    EXPECT_NE(find("Box"), nullptr);
}

namespace {

// An assets folder of its own holding the first-aid box template.
RuntimeServices withFirstAidTemplate(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "templates");
    // The stream is a temporary that closes at the end of this statement, so the file is fully
    // written before the SceneLibrary is built on the folder. boxes() later finds the copies by
    // the "medkit" tag.
    std::ofstream(dir / "templates" / "FirstAidBox.json")
        << R"({"name": "FirstAidBox", "tag": "medkit", "components": [{"type": "BoxCollider", "isTrigger": true}]})";
    RuntimeServices s = testsupport::quietServices();
    s.scenes = std::make_unique<SceneLibrary>(dir);
    return s;
}

}  // namespace

// The assets folder lives as long as the test (a base, so it exists before the scene).
struct FirstAidAssets {
    testsupport::TempFolder assets{"haulway-firstaid"};
};

// The order of the bases matters: C++ builds FirstAidAssets first, so assets.path() is usable when
// the MissionScene constructor gets its services, and destroys it last, so the folder outlives the
// runtime.
class FirstAid : private FirstAidAssets, public MissionScene {
protected:
    FirstAid() : MissionScene(withFirstAidTemplate(assets.path())) {}
    // Spot sits at (0, 1, 2) under a shelf that is moved to x = 5 and turned by 90 degrees. Its
    // world pose therefore differs from its local one, and a box placed with the local values
    // would be caught.
    void SetUp() override {
        ASSERT_TRUE(build(R"({"objects": [
          {"name": "Clinic", "components": [{"type": "firstAID", "firstAidBox": "FirstAidBox", "InsBox": "Shelf/Spot"}]},
          {"name": "Shelf", "position": [5, 0, 0], "rotation": [0, 90, 0],
           "children": [{"name": "Spot", "position": [0, 1, 2]}]},
          {"name": "Medic", "tag": "faid"}, {"name": "Bus", "tag": "Player"}]})"));
    }
    std::vector<SceneObject*> boxes() { return rt.scene().findAllWithTag("medkit"); }
};

TEST_F(FirstAid, EveryFaidContactPlacesOneMoreBoxAtTheSpotWithoutLimit) {
    const SceneObject& spot = obj("Shelf/Spot");
    for (int i = 1; i <= 12; ++i) {
        enter("Clinic", "Medic");
        // No frame runs between contact and count, so the box must be placed within the contact
        // itself.
        ASSERT_EQ(boxes().size(), static_cast<std::size_t>(i));
    }
    for (SceneObject* box : boxes()) {
        EXPECT_EQ(box->parent(), nullptr);
        EXPECT_NEAR(distance(box->position(), spot.position()), 0.0f, 1e-4f);
        EXPECT_NEAR(distance(box->forward(), spot.forward()), 0.0f, 1e-4f);
        EXPECT_TRUE(box->activeInHierarchy());
    }
    enter("Clinic", "Bus");
    frames(2);
    EXPECT_EQ(boxes().size(), 12u);
}

TEST_F(FirstAid, WithoutATemplateOrSpotNothingIsPlacedAndTheFaultIsLogged) {
    // Replaces the scene from SetUp. The spot exists here and the template is null, so the
    // template alone stops the placing.
    ASSERT_TRUE(build(R"({"objects": [
      {"name": "Clinic", "components": [{"type": "firstAID", "firstAidBox": null, "InsBox": "Spot"}]},
      {"name": "Spot"}, {"name": "Medic", "tag": "faid"}]})"));
    enter("Clinic", "Medic");
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(rt.log().contains("firstAID on Clinic: firstAidBox is missing"));
}

namespace {

// Part one holds the switch trigger; part two and the panel wait inactive.
const char* kTwoPartLevel = R"({"objects": [
  {"name": "Vehicle", "tag": "Player", "position": [0, 1, 0], "components": [
    {"type": "RigidBody", "mass": 1000, "useGravity": false, "velocity": [0, 0, 4]},
    {"type": "BoxCollider", "size": [2, 1, 4]}]},
  {"name": "PartOne", "children": [
    {"name": "Switch", "components": [{"type": "gonextscript",
      "partsecond": "PartTwo", "parnet": "PartOne", "parkingpannel": "Canvas/Panel"}]}]},
  {"name": "PartTwo", "active": false},
  {"name": "Canvas", "children": [{"name": "Panel", "active": false}]},
  {"name": "Traffic", "tag": "traffic"}
]})";

}  // namespace

class TwoPartLevel : public MissionScene {
protected:
    void SetUp() override { ASSERT_TRUE(build(kTwoPartLevel)); frames(2); }
    RigidBody& body() { return *obj("Vehicle").get<RigidBody>(); }
    // Part one and the panel are active just as long as the body is held kinematic, while part two
    // is active from the contact on, so one flag describes both states.
    void expectSwitching(bool held) {
        EXPECT_EQ(body().isKinematic, held);
        EXPECT_TRUE(obj("PartTwo").activeSelf());
        EXPECT_EQ(obj("PartOne").activeSelf(), held);
        EXPECT_EQ(obj("Canvas/Panel").activeSelf(), held);
    }
};

TEST_F(TwoPartLevel, ThePlayerIsHeldTwoSecondsWhileTheSecondPartComesIn) {
    enter("PartOne/Switch", "Vehicle");
    expectSwitching(true);  // at once
    const Vec3 heldAt = obj("Vehicle").position();
    // At 4 units a second the vehicle would cover about 7.6 units in these 1.9 seconds, so an
    // unchanged position shows that the hold works. The next 0.1 completes the two seconds.
    run(1.9f);
    expectSwitching(true);
    EXPECT_NEAR(distance(obj("Vehicle").position(), heldAt), 0.0f, 1e-3f);  // it cannot move
    run(0.1f);
    expectSwitching(false);
    EXPECT_EQ(obj("PartOne/Switch").get<gonextscript>()->playerobject(), &obj("Vehicle"));
}

TEST_F(TwoPartLevel, TheHoldStandsStillWhileTheTimeScaleIsZero) {
    enter("PartOne/Switch", "Vehicle");
    run(1.5f);
    rt.setTimeScale(0);
    // The hold counts game time: 1.5 seconds before the stop, none in these 30, then 0.4 makes 1.9
    // and the last 0.1 makes 2. A timer on real time would release the player here.
    run(30);
    expectSwitching(true);
    rt.setTimeScale(1);
    run(0.4f);
    expectSwitching(true);
    run(0.1f);
    expectSwitching(false);
}

TEST_F(TwoPartLevel, OnlyThePlayerTagStartsTheSwitch) {
    enter("PartOne/Switch", "Traffic");
    run(3);
    EXPECT_FALSE(obj("PartTwo").activeSelf());
    EXPECT_FALSE(obj("Canvas/Panel").activeSelf());
    EXPECT_TRUE(obj("PartOne").activeSelf());
    EXPECT_FALSE(body().isKinematic);
}

TEST_F(TwoPartLevel, AVehicleGoneBeforeTheReleaseStillEndsTheSwitch) {
    enter("PartOne/Switch", "Vehicle");
    // The vehicle goes after the contact and before the two seconds are up, so the release finds
    // no body to free. It must still switch off part one and the panel.
    rt.destroy(obj("Vehicle"));
    run(2);
    EXPECT_EQ(find("Vehicle"), nullptr);
    EXPECT_FALSE(obj("PartOne").activeSelf());
    EXPECT_FALSE(obj("Canvas/Panel").activeSelf());
}

class ComputerBus : public MissionScene {};

TEST_F(ComputerBus, StopsDeadAtTheCompleteTriggerOnly) {
    ASSERT_TRUE(build(R"({"objects": [
      {"name": "AIBus", "position": [0, 1, 0], "components": [
        {"type": "RigidBody", "mass": 8000, "useGravity": false, "velocity": [0, 0, 6]},
        {"type": "BoxCollider", "size": [2, 2, 6]},
        {"type": "AIBus", "BusAI": "AIBus"}]},
      {"name": "Stop", "tag": "dooropen"},
      {"name": "End", "tag": "complete"}]})"));
    RigidBody& body = *obj("AIBus").get<RigidBody>();
    enter("AIBus", "Stop");
    // At 6 units a second, half a second moves the bus by about 3, well past the limit of 2, so
    // the contact with the "dooropen" object has not stopped it.
    run(0.5f);
    EXPECT_FALSE(body.isKinematic);
    const float movedBefore = obj("AIBus").position().z;
    EXPECT_GT(movedBefore, 2.0f);

    // The bus is the second object here and was the first in the contact above; it must answer on
    // either side.
    enter("End", "AIBus");
    EXPECT_TRUE(body.isKinematic);
    const Vec3 stoppedAt = obj("AIBus").position();
    run(1);
    EXPECT_NEAR(distance(obj("AIBus").position(), stoppedAt), 0.0f, 1e-3f);
}

class LogOnlyTriggers : public MissionScene {};

TEST_F(LogOnlyTriggers, WinObjDesLogsForThePlayerOnly) {
    ASSERT_TRUE(build(R"({"objects": [
      {"name": "Flag", "components": [{"type": "winObjDes"}]},
      {"name": "Car", "tag": "traffic"}, {"name": "Bus", "tag": "Player"}]})"));
    // The car comes first because the log keeps its lines: once the bus has logged, the absence of
    // the text could no longer be checked.
    enter("Flag", "Car");
    EXPECT_FALSE(rt.log().contains("trigggere"));
    enter("Bus", "Flag");
    EXPECT_TRUE(rt.log().contains("trigggere"));
}

// DoorClose asks, while a "dooclose" object stays in its volume, for a delayed call of
// an operation no component has: the call is logged as missing and nothing else happens.
TEST_F(LogOnlyTriggers, DoorCloseAsksForAnOperationThatDoesNotExistAndNothingHappens) {
    ASSERT_TRUE(build(R"({"objects": [
      {"name": "Gate", "components": [{"type": "DoorClose", "btnDC": "Canvas/Button"}]},
      {"name": "Canvas", "children": [{"name": "Button", "active": false}]},
      {"name": "Bus", "tag": "dooclose"}, {"name": "Stop", "tag": "doorclose"}]})"));
    const auto count = [&](const std::string& text) {
        return std::count(rt.log().lines().begin(), rt.log().lines().end(), text);
    };
    const std::string missing = "DoorClose has no operation 'adloadingOn'; nothing done";

    // Neither contact may count: the first has the right tag but is an Enter, the second is a Stay
    // but its tag is "doorclose" and not "dooclose".
    rt.deliverContact(ContactKind::Enter, obj("Gate"), obj("Bus"));
    rt.deliverContact(ContactKind::Stay, obj("Gate"), obj("Stop"));
    EXPECT_EQ(count("win********"), 0);

    // Each Stay asks for a call of its own, even with one already pending, so two contacts give
    // two lines now and two missing-operation lines later.
    rt.deliverContact(ContactKind::Stay, obj("Gate"), obj("Bus"));
    rt.deliverContact(ContactKind::Stay, obj("Bus"), obj("Gate"));
    EXPECT_EQ(count("win********"), 2);
    // The calls come due about one second after the contacts: none has run at 0.9, both have at
    // 1.1.
    run(0.9f);
    EXPECT_EQ(count(missing), 0);
    run(0.2f);
    EXPECT_EQ(count(missing), 2);
    EXPECT_FALSE(obj("Canvas/Button").activeSelf());
    EXPECT_NE(find("Bus"), nullptr);
    EXPECT_EQ(rt.runningSequenceCount(), 0u);
}
