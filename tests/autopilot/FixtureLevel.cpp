/*
 * Supplies a tiny level for the autopilot to play: the scene text, the bus's reactions in it and
 * the names by which the driver finds them. The bus starts held, button clicks start timed
 * releases, and the finish or a traffic hit ends the run with a delayed dialog. The intro and the
 * end hold it by making the body kinematic, the stops by freezing its constraints.
 */
#include "autopilot/FixtureLevel.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/physics/RigidBody.h"

namespace fixture {

using namespace hw;

void FixtureVehicle::awake() {
    if (introPanel) object().get<RigidBody>()->setKinematic(true);
}

// Run by the Intro button's onClick. The level text sets no holdAfterIntro, so the default of 2 s
// passes before the body is freed.
void FixtureVehicle::dismiss() {
    introPanel->setActive(false);
    startSequence("release", release(holdAfterIntro, true));
}

void FixtureVehicle::openDoor() {
    doorButton->setActive(false);
    startSequence("release", release(5, false));
}

// The flag picks which hold to lift after the wait: true undoes the one from awake, false the
// freeze from a stop. The wrong one would leave the bus held.
Sequence FixtureVehicle::release(float seconds, bool kinematic) {
    co_await wait(seconds);
    if (kinematic) object().get<RigidBody>()->setKinematic(false);
    else object().get<RigidBody>()->setConstraints(Constraints::None);
}

Sequence FixtureVehicle::showDialog(SceneObject* dialog) {
    co_await wait(1.0f);
    dialog->setActive(true);
}

void FixtureVehicle::onTriggerEnter(SceneObject& other) {
    if (other.tag() == "dooropen") {
        doorButton->setActive(true);
        object().get<RigidBody>()->setConstraints(Constraints::FreezeAll);
    }
    if (other.tag() == "win") {
        other.setActive(false);
        // Without the Player tag onCollisionEnter returns early, so a car touching the bus in the
        // 1 s before the win dialog cannot also start the loss.
        object().setTag("Untagged");
        object().get<RigidBody>()->setKinematic(true);
        startSequence("dialog", showDialog(winDialog));
    }
}

void FixtureVehicle::onCollisionEnter(SceneObject& other) {
    if (other.tag() != "traffic" || object().tag() != "Player") return;
    object().setTag("Untagged");
    object().get<RigidBody>()->setKinematic(true);
    startSequence("dialog", showDialog(failDialog));
}

// The extra text is pasted between two array entries, so each object in it has to end with a
// comma. P2 stands before P1, so a driver going by child order would start at the wrong point.
// Without the finish the route still runs to P5 at x = 70, but no trigger waits there.
std::string levelText(const std::string& extra, bool finish) {
    return R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [600, 1, 600]}]},
  {"name": "Game", "components": [{"type": "FixtureLevels", "Levels": ["Unused", "Level2"]}]},
  {"name": "Unused", "active": false},
  {"name": "Level2", "children": [
    {"name": "Stop", "tag": "dooropen", "position": [0, 2, 50],
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [8, 4, 4]}]},
    {"name": "Stop2", "tag": "dooropen", "position": [40, 2, 110],
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 8]}]},
)" + std::string(finish ? R"(    {"name": "Finish", "tag": "win", "position": [70, 2, 110],
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [8, 4, 10]}]},
)" : "") + extra + R"(
    {"name": "Route", "children": [
      {"name": "P2", "position": [0, 0, 50]},
      {"name": "P1", "position": [0, 0, 25]},
      {"name": "P3", "position": [0, 0, 95]},
      {"name": "P4", "position": [15, 0, 110]},
      {"name": "P5", "position": [70, 0, 110]}
    ]}
  ]},
  {"template": "Bus", "name": "BUS", "position": [0, 1.3, 0], "components": [
    {"type": "FixtureVehicle", "introPanel": "Canvas/Intro", "doorButton": "Canvas/Door",
     "winDialog": "Canvas/Won", "failDialog": "Canvas/Lost"}
  ]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Intro", "components": [{"type": "UiRect"}, {"type": "Button", "onClick": [{"target": "BUS", "op": "dismiss"}]}]},
    {"name": "Door", "active": false, "components": [{"type": "UiRect"}, {"type": "Button", "onClick": [{"target": "BUS", "op": "openDoor"}]}]},
    {"name": "Won", "active": false},
    {"name": "Lost", "active": false}
  ]}
]})";
}

// Both outcomes name one class because FixtureVehicle holds both dialogs; names not set here keep
// their defaults.
hw::autopilot::GameNames fixtureNames() {
    hw::autopilot::GameNames n;
    n.levelsClass = "FixtureLevels";
    n.completeClass = n.failedClass = "FixtureVehicle";
    n.completeDialog = "winDialog";
    n.failedDialog = "failDialog";
    n.introOperation = "dismiss";
    n.doorOperations = {"openDoor"};
    return n;
}

HW_REGISTER(FixtureLevels, "FixtureLevels") { c.field("Levels", &FixtureLevels::Levels); }

// The operation names also appear in the onClick entries and in fixtureNames, so a rename has to
// reach all three.
HW_REGISTER(FixtureVehicle, "FixtureVehicle") {
    c.field("introPanel", &FixtureVehicle::introPanel)
        .field("doorButton", &FixtureVehicle::doorButton)
        .field("winDialog", &FixtureVehicle::winDialog)
        .field("failDialog", &FixtureVehicle::failDialog)
        .field("holdAfterIntro", &FixtureVehicle::holdAfterIntro)
        .op("dismiss", &FixtureVehicle::dismiss)
        .op("openDoor", &FixtureVehicle::openDoor);
}

}  // namespace fixture
