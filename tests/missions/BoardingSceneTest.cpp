// The boarding content of the real "GamePlay" scene, level by level: the vehicle brought
// to each stop, the door button pressed, and what the passengers, soldiers and mission
// triggers then do in the world. The vehicle's own stop reaction (freeze, door camera,
// button) is stood in for by a small fixture component, so these runs need only the
// scene content and the components of this folder.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "missions/BezierMover.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/anim/ClipAnimation.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/GamePlayFixture.h"
#include "state/SharedState.h"

using namespace hw;

namespace {

using gameplaytest::kFrame;

// What the vehicle does at a stop trigger: freeze, door camera on, the stop's button shown.
struct StopStandIn : Behaviour {
    int stops = 0;
    void onTriggerEnter(SceneObject& other) override {
        const bool pickUp = other.tag() == "dooropen", dropOff = other.tag() == "doorclose";
        if (!pickUp && !dropOff) return;
        ++stops;
        Scene& s = object().scene();
        s.findByPath(pickUp ? "Hud/DoorOpenButton" : "Hud/DoorCloseButton")->setActive(true);
        object().child("DoorCamera")->get<Camera>()->setEnabled(true);
        object().get<RigidBody>()->setConstraints(Constraints::FreezeAll);
    }
};
HW_REGISTER(StopStandIn, "BoardingTestStopStandIn") {}

class BoardingScene : public gameplaytest::GamePlayScene {
protected:
    BoardingScene() { state::resetStatics(); }
    ~BoardingScene() override { state::resetStatics(); }

    void start(int level) {
        GamePlayScene::start(level);
        vehicle = rt.findWithTag("Player");
        ASSERT_NE(vehicle, nullptr);
        standIn = &vehicle->add<StopStandIn>();
        // The stand-in driver below drives blind: the traffic of the level stays off the road.
        withoutMovingTraffic(*levelRoot(level));
        rt.callOperation(*ref("@uiButtons").component, "offSprite");
        // Some levels open with a scene that holds the vehicle.
        for (int i = 0; i < 60 * 20 && body().isKinematic; ++i) rt.step(kFrame);
        ASSERT_FALSE(body().isKinematic);
    }

    SceneObject& obj(const std::string& path) {
        SceneObject* o = rt.scene().findByPath(path);
        if (!o) ADD_FAILURE() << "no object " << path;
        return *o;
    }
    RigidBody& body() { return *vehicle->get<RigidBody>(); }

    /// Puts the vehicle on the road 25 units before the stop, facing along it, and drives
    /// straight on until the stop holds it. False when it never got there.
    bool driveInto(const std::string& stopPath) {
        SceneObject& stop = obj(stopPath);
        vehicle->setPosition(stop.transformPoint({0, 1.3f, -25}));
        vehicle->setRotation(stop.rotation());
        body().velocity = {};
        const int stopsBefore = standIn->stops;
        auto* controller = vehicle->get<VehicleController>();
        controller->externalDriver = [](VehicleController& v) {
            VehicleInput in;
            in.throttle = v.forwardSpeed() < 8.0f ? 1.0f : 0.0f;
            return in;
        };
        for (int i = 0; i < 60 * 20 && standIn->stops == stopsBefore; ++i) rt.step(kFrame);
        controller->externalDriver = nullptr;
        return standIn->stops > stopsBefore;
    }
    void press(const std::string& button) { obj(button).get<Button>()->press(); }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) rt.step(kFrame);
    }
    bool walking(const std::string& path) { return obj(path).get<BezierMover>()->enabled(); }
    std::string clip(const std::string& path) { return obj(path).get<ClipAnimation>()->currentClip(); }
    Camera& doorCamera() { return *vehicle->child("DoorCamera")->get<Camera>(); }

    SceneObject* vehicle = nullptr;
    StopStandIn* standIn = nullptr;
};

}  // namespace

// Levels 5 and 9: at each of the three stops the next passenger comes to the door (running
// or walking), takes a seat inside the coach within the 5 s hold, and the coach is freed.
TEST_F(BoardingScene, PassengersBoardTheCoachAtEachStopWithinTheHold) {
    struct Case {
        int level;
        const char* clip;
    } const cases[] = {{5, "Run"}, {9, "Walking"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        start(c.level);
        const std::string level = "Levels/Level" + std::to_string(c.level);
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE("stop " + std::to_string(k));
            const std::string passenger = level + "/Boarding/Stop" + std::to_string(k) + "/Passenger";
            const std::string seated = "Vehicles/BUS1/Seats/Seated" + std::to_string(k);
            ASSERT_TRUE(driveInto(level + "/Stops/Stop" + std::to_string(k)));
            EXPECT_FALSE(walking(passenger));
            press("Hud/DoorOpenButton");
            EXPECT_TRUE(walking(passenger));
            EXPECT_EQ(clip(passenger), c.clip);
            EXPECT_FALSE(obj("Hud/DoorOpenButton").activeSelf());

            SceneObject& leaf = obj("Vehicles/BUS1/Doors/Leaf");
            const Vec3 closed = leaf.localPosition();
            EXPECT_TRUE(leaf.get<ClipAnimation>()->isPlaying());
            run(2);
            EXPECT_GT(distance(leaf.localPosition(), closed), 1.0f) << "the door stands open";
            // The door camera looks at the open leaf: a seat behind it would never show the
            // passenger seated. Doors and seats both sit at the coach's origin.
            const float leafHalf = leaf.child("Panel")->localScale().z / 2;
            const float headRadius = obj(seated + "/Head").localScale().z / 2;
            EXPECT_GT(std::abs(obj(seated).localPosition().z - leaf.localPosition().z), leafHalf + headRadius)
                << "the open door hides the seat";
            run(2.9f);
            EXPECT_FALSE(obj(passenger).activeSelf()) << "not aboard within the hold";
            EXPECT_TRUE(obj(seated).activeInHierarchy());
            EXPECT_EQ(body().constraints(), Constraints::FreezeAll);
            run(0.2f);
            EXPECT_EQ(body().constraints(), Constraints::None);
            EXPECT_FALSE(doorCamera().enabled());
        }
        EXPECT_EQ(state::doorOpen::lvl5menEnterCounter, 0);
        EXPECT_EQ(state::doorOpen::lvl9menEnterCounter, 0);
    }
}

// Level 6: at the drop-off the seated soldiers leave the truck as walking copies; two walk
// into the tent and vanish, one stops and idles by the shelter.
TEST_F(BoardingScene, Level6SoldiersGetOffAndWalkToTheTentAndTheIdleSpot) {
    start(6);
    const std::string dropOff = "Levels/Level6/DropOff/";
    ASSERT_TRUE(driveInto("Levels/Level6/Stops/Stop1"));
    press("Hud/DoorCloseButton");
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k);
        EXPECT_FALSE(obj("Vehicles/BUS2/SeatedSoldiers/Soldier" + n).activeSelf());
        EXPECT_TRUE(obj(dropOff + "Soldier" + n).activeSelf());
        EXPECT_TRUE(walking(dropOff + "Soldier" + n));
        EXPECT_EQ(clip(dropOff + "Soldier" + n), "Walking");
    }
    run(5.1f);
    EXPECT_EQ(body().constraints(), Constraints::None);
    run(10);
    EXPECT_FALSE(obj(dropOff + "Soldier1").activeSelf());
    EXPECT_FALSE(obj(dropOff + "Soldier2").activeSelf());
    ASSERT_TRUE(obj(dropOff + "Soldier3").activeSelf());
    EXPECT_FALSE(walking(dropOff + "Soldier3"));
    EXPECT_EQ(clip(dropOff + "Soldier3"), "IDLE");
}

// Level 3: the three soldiers march into the supply truck and are loaded; the medic brings
// out one first-aid box and rests by the table.
TEST_F(BoardingScene, Level3SoldiersAreLoadedAndTheMedicLaysOutAFirstAidBox) {
    start(3);
    for (const char* soldier : {"Soldier1", "Soldier2", "Soldier3"})
        ASSERT_TRUE(obj(std::string("Levels/Level3/Camp/") + soldier).activeInHierarchy()) << soldier;
    run(40);
    for (const char* soldier : {"Soldier1", "Soldier2", "Soldier3"})
        EXPECT_EQ(rt.scene().findByPath(std::string("Levels/Level3/Camp/") + soldier), nullptr) << soldier;
    int boxes = 0;
    rt.scene().forEachObject([&](SceneObject& o) { boxes += o.name() == "FirstAidBox" ? 1 : 0; });
    EXPECT_EQ(boxes, 1);
    const std::string medic = "Levels/Level3/Camp/MedicalPost/Medic";
    EXPECT_FALSE(walking(medic));
    EXPECT_EQ(clip(medic), "IDLE");
}

// Level 4: driving through the arch switches the level to its second part, holding the bus
// for 2 s with the panel up.
TEST_F(BoardingScene, Level4ArchSwitchesToTheSecondPart) {
    start(4);
    const std::string parts = "Levels/Level4/TwoParts/";
    SceneObject& arch = obj(parts + "PartOne/Switch");
    vehicle->setPosition(arch.transformPoint({0, 1.3f, -20}));
    vehicle->setRotation(arch.rotation());
    auto* controller = vehicle->get<VehicleController>();
    controller->externalDriver = [](VehicleController& v) {
        VehicleInput in;
        in.throttle = v.forwardSpeed() < 8.0f ? 1.0f : 0.0f;
        return in;
    };
    for (int i = 0; i < 60 * 10 && !obj(parts + "PartTwo").activeSelf(); ++i) rt.step(kFrame);
    ASSERT_TRUE(obj(parts + "PartTwo").activeSelf());
    EXPECT_TRUE(obj(parts + "PartPanel/Panel").activeSelf());
    EXPECT_TRUE(body().isKinematic);
    run(2.1f);
    EXPECT_FALSE(body().isKinematic);
    EXPECT_FALSE(obj(parts + "PartOne").activeSelf());
    EXPECT_FALSE(obj(parts + "PartPanel/Panel").activeSelf());
}

// Level 5: the computer-driven shuttle runs beside the road and stops dead in its terminal.
TEST_F(BoardingScene, Level5ShuttleStopsInItsTerminal) {
    start(5);
    run(5);
    SceneObject& shuttle = obj("Levels/Level5/Boarding/Shuttle");
    const RigidBody& shuttleBody = *shuttle.get<RigidBody>();
    EXPECT_TRUE(shuttleBody.isKinematic);
    const Vec3 at = shuttle.position();
    run(3);
    EXPECT_EQ(shuttle.position(), at);
    EXPECT_NEAR(shuttle.position().z, obj("Levels/Level5/Boarding/Terminal").position().z - 5.5f, 0.5f);
}

// Level 1: the people standing in the road are knocked away by the bus driving through.
TEST_F(BoardingScene, Level1PedestriansVanishWhenTheBusReachesThem) {
    start(1);
    const std::string people = "Levels/Level1/Pedestrians/";
    vehicle->setPosition(obj(people + "Pedestrian1").transformPoint({0, 1.3f, 0}) - Vec3{0.6f, 0, 25});
    vehicle->setRotation({});
    auto* controller = vehicle->get<VehicleController>();
    controller->externalDriver = [](VehicleController& v) {
        VehicleInput in;
        in.throttle = v.forwardSpeed() < 8.0f ? 1.0f : 0.0f;
        return in;
    };
    run(6);
    EXPECT_EQ(rt.scene().findByPath(people + "Pedestrian1"), nullptr);
    EXPECT_EQ(rt.scene().findByPath(people + "Pedestrian2"), nullptr);
    EXPECT_NE(rt.scene().findByPath(people + "Pedestrian3"), nullptr);  // further up the road
}
