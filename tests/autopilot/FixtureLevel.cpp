#include "autopilot/FixtureLevel.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/physics/RigidBody.h"

namespace fixture {

using namespace hw;

void FixtureVehicle::awake() {
    if (introPanel) object().get<RigidBody>()->setKinematic(true);
}

void FixtureVehicle::dismiss() {
    introPanel->setActive(false);
    startSequence("release", release(holdAfterIntro, true));
}

void FixtureVehicle::openDoor() {
    doorButton->setActive(false);
    startSequence("release", release(5, false));
}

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
