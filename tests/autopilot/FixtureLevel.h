#pragma once
// Small stand-ins for the level components the autopilot plays against, so the driver
// is tested on its own: a level list, and on the vehicle the stop, finish, traffic and
// intro reactions (freeze at a stop until the door button, untag and a dialog at the
// finish or on traffic, held until the intro panel's button).
#include <string>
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

/// A level of its own: an L-shaped road, north 100 m with a stop half way, a right-hand
/// corner, east 70 m to the finish with a second stop on the way; the bus held by an
/// intro panel until its button. `extra` objects go inside the level root; without
/// `finish` the route ends short of any finish trigger.
std::string levelText(const std::string& extra = "", bool finish = true);

/// The names the autopilot reads in a fixture scene.
hw::autopilot::GameNames fixtureNames();

}  // namespace fixture
