#pragma once
// Small stand-ins for the level components the autopilot plays against, so the driver
// is tested on its own: a level list, and on the vehicle the stop, finish, traffic and
// intro reactions (freeze at a stop until the door button, untag and a dialog at the
// finish or on traffic, held until the intro panel's button).
#include <vector>

#include "autopilot/Autopilot.h"
#include "platform/Component.h"

namespace fixture {

class FixtureLevels : public hw::Behaviour {
public:
    std::vector<hw::SceneObject*> Levels;
};

class FixtureVehicle : public hw::Behaviour {
public:
    hw::SceneObject* introPanel = nullptr;
    hw::SceneObject* doorButton = nullptr;
    hw::SceneObject* winDialog = nullptr;
    hw::SceneObject* failDialog = nullptr;
    float holdAfterIntro = 2;  ///< seconds the vehicle stays held after the intro button

    void dismiss();
    void openDoor();

    void awake() override;
    void onTriggerEnter(hw::SceneObject& other) override;
    void onCollisionEnter(hw::SceneObject& other) override;

private:
    hw::Sequence release(float seconds, bool kinematic);
    hw::Sequence showDialog(hw::SceneObject* dialog);
};

/// The names the autopilot reads in a fixture scene.
hw::autopilot::GameNames fixtureNames();

}  // namespace fixture
