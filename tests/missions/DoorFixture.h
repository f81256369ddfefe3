#pragma once
// A bus stop in miniature for the door buttons: the player bus with its rigid body and
// door, the two door buttons bound to DOBus and CloseBus, the door camera and sound, and
// three passengers for each of levels 5, 6 (seated and walking copies) and 9, each with
// a clip animation and a disabled path walker. The buttons also reach the doors of a
// vehicle not in play (SpareDoors, inactive), as in the game, where every vehicle has its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "missions/BezierMover.h"
#include "missions/doorOpen.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/anim/ClipAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneDesc.h"
#include "platform/ui/Button.h"
#include "state/SharedState.h"
#include "support/QuietServices.h"

namespace missiontest {

inline std::string passenger(const std::string& name, const std::string& clip, bool active = true) {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [
        {"type": "Animation", "clips": ["IDLE", ")" + clip + R"("], "defaultClip": "IDLE"},
        {"type": "BezierMover", "enabled": false, "waypointscontainer": "Path"}]})";
}

inline std::string doorScene() {
    std::string s = R"({"objects": [
  {"name": "Bus", "tag": "Player", "components": [{"type": "RigidBody", "isKinematic": true}],
   "children": [{"name": "Door", "components": [
     {"type": "Animation", "clips": ["DoorMove"], "lengths": [1], "defaultClip": "DoorMove",
      "playAutomatically": false, "loop": false}]}]},
  {"name": "Canvas", "children": [
    {"name": "DoorOpenButton", "active": false, "components": [
      {"type": "Button", "onClick": [{"target": "SpareDoors", "op": "DOBus"}, {"target": "Doors", "op": "DOBus"}]}]},
    {"name": "DoorCloseButton", "active": false, "components": [
      {"type": "Button", "onClick": [{"target": "SpareDoors", "op": "CloseBus"}, {"target": "Doors", "op": "CloseBus"}]}]}]},
  {"name": "DoorCam", "components": [{"type": "Camera", "enabled": false}]},
  {"name": "DoorSound", "components": [{"type": "AudioSource", "clip": "door"}]},
  {"name": "Path", "components": [{"type": "AIWayPoints", "waypoints": ["Path/A", "Path/B"]}],
   "children": [{"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [0, 0, 10]}]},
  {"name": "Men5", "children": [)" +
                    passenger("P0", "Run") + "," + passenger("P1", "Run") + "," + passenger("P2", "Run") + R"(]},
  {"name": "Men9", "children": [)" +
                    passenger("P0", "Walking") + "," + passenger("P1", "Walking") + "," +
                    passenger("P2", "Walking") + R"(]},
  {"name": "Men6Exit", "children": [)" +
                    passenger("P0", "Walking", false) + "," + passenger("P1", "Walking", false) + "," +
                    passenger("P2", "Walking", false) + R"(]},
  {"name": "Men6Seated", "children": [{"name": "P0"}, {"name": "P1"}, {"name": "P2"}]},
  {"name": "SpareDoors", "active": false, "components": [{"type": "doorOpen",
    "btnDO": ["Canvas/DoorOpenButton", "Canvas/DoorCloseButton"], "BusCam": ["SpareCam"], "DOAnim": "Bus/Door",
    "lvl5menEnter": ["Men5/P0", "Men5/P1", "Men5/P2"], "lvl9menEnter": ["Men9/P0", "Men9/P1", "Men9/P2"],
    "lvl6menExit": ["Men6Exit/P0", "Men6Exit/P1", "Men6Exit/P2"],
    "lvl6Sittingmen": ["Men6Seated/P0", "Men6Seated/P1", "Men6Seated/P2"], "BusDoorSound": "DoorSound"}]},
  {"name": "SpareCam", "components": [{"type": "Camera", "enabled": false}]},
  {"name": "Doors", "components": [{"type": "doorOpen",
    "btnDO": ["Canvas/DoorOpenButton", "Canvas/DoorCloseButton"],
    "BusCam": ["DoorCam"], "DOAnim": "Bus/Door",
    "lvl5menEnter": ["Men5/P0", "Men5/P1", "Men5/P2"],
    "lvl6menExit": ["Men6Exit/P0", "Men6Exit/P1", "Men6Exit/P2"],
    "lvl6Sittingmen": ["Men6Seated/P0", "Men6Seated/P1", "Men6Seated/P2"],
    "lvl9menEnter": ["Men9/P0", "Men9/P1", "Men9/P2"],
    "BusDoorSound": "DoorSound"}]}
]})";
    return s;
}

/// The runtime with the stop scene loaded; statics start from their process-start values.
class DoorStop : public ::testing::Test {
protected:
    DoorStop() : rt(testsupport::quietServices()) {
        hw::state::resetStatics();
        std::string error;
        desc = rt.scenes().parseSceneText(doorScene(), "Stop.json", error);
        EXPECT_NE(desc, nullptr) << error;
        if (desc) rt.setScene(*desc);
    }
    ~DoorStop() override { hw::state::resetStatics(); }

    /// Discards the scene and builds it afresh, as restarting the level does.
    void reload() { rt.setScene(*desc); }

    hw::SceneObject& obj(const std::string& path) {
        hw::SceneObject* o = rt.scene().findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    hw::doorOpen& door() { return *obj("Doors").get<hw::doorOpen>(); }
    hw::RigidBody& bus() { return *obj("Bus").get<hw::RigidBody>(); }
    hw::Camera& cam() { return *obj("DoorCam").get<hw::Camera>(); }
    hw::ClipAnimation& doorAnim() { return *obj("Bus/Door").get<hw::ClipAnimation>(); }
    hw::AudioSource& sound() { return *obj("DoorSound").get<hw::AudioSource>(); }
    hw::ClipAnimation& clipOf(const std::string& path) { return *obj(path).get<hw::ClipAnimation>(); }
    bool walking(const std::string& path) { return obj(path).get<hw::BezierMover>()->enabled(); }

    /// What the stop trigger does: shows the button, the door camera, freezes the bus.
    void arriveAtStop(bool dropOff) {
        obj(dropOff ? "Canvas/DoorCloseButton" : "Canvas/DoorOpenButton").setActive(true);
        cam().setEnabled(true);
        bus().setConstraints(hw::Constraints::FreezeAll);
    }
    void pressOpen() { obj("Canvas/DoorOpenButton").get<hw::Button>()->press(); }
    void pressClose() { obj("Canvas/DoorCloseButton").get<hw::Button>()->press(); }
    /// Stops at a pick-up and presses the door-open button.
    void boardAtStop() {
        arriveAtStop(false);
        pressOpen();
    }
    /// Every passenger that walks, as "Group/Pk clip", in group and boarding order.
    std::vector<std::string> sent() {
        std::vector<std::string> out;
        for (const char* g : {"Men5", "Men9", "Men6Exit"})
            for (const char* p : {"P0", "P1", "P2"}) {
                std::string path = std::string(g) + "/" + p;
                if (walking(path)) out.push_back(path + " " + clipOf(path).currentClip());
            }
        return out;
    }
    void run(float seconds, float dt = 0.1f) {
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) rt.step(dt);
    }

    hw::Runtime rt;
    std::shared_ptr<const hw::SceneDesc> desc;
};

}  // namespace missiontest
