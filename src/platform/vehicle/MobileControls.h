#pragma once
// The on-screen driving controls: a type switched by index (0 touch buttons for
// accelerator, brake, left and right; 1 tilt; 2 steering wheel; 3 joystick; any other
// index is ignored) and the held state of each control, which it hands to the player's
// vehicle every physics step. The accelerator and brake buttons are ordinary UI buttons
// bound to accelDown/accelUp and brakeDown/brakeUp, so scenes can bind their press and
// release events to other operations too (the engine and brake sounds).
//
// The scene decides what shows for each type: the objects listed in `buttonControls`
// (the left and right buttons) are active for types 0 and 1 (the desktop has no tilt
// sensor, so the buttons steer under tilt too, on top of any tilt value), those in
// `wheelControls` (the SteeringWheel) for type 2 and those in `joystickControls` for
// type 3; every other object (the accelerator and brake) stays as it is.
#include <vector>

#include "platform/Component.h"

namespace hw {

class VehicleController;

class MobileControls : public Component {
public:
    static constexpr int kTypes = 4;

    /// The vehicle fed; when unset, the active object tagged "Player" with a vehicle.
    VehicleController* vehicle = nullptr;
    int controlType = 0;
    std::vector<SceneObject*> buttonControls, wheelControls, joystickControls;

    /// The MobileControls of the nearest ancestor of `object` (what its steering wheel
    /// or joystick feeds), or nullptr.
    static MobileControls* above(const SceneObject& object);

    /// Switches the control type; an index outside 0..3 changes nothing.
    void setType(int index);
    int type() const { return controlType; }

    void accelDown() { accelerate = true; }
    void accelUp() { accelerate = false; }
    void brakeDown() { braking = true; }
    void brakeUp() { braking = false; }
    void leftDown() { left = true; }
    void leftUp() { left = false; }
    void rightDown() { right = true; }
    void rightUp() { right = false; }
    /// Steering wheel, joystick or tilt position, -1 (left) .. 1 (right).
    void setSteer(float value);

    bool accelerate = false, braking = false, left = false, right = false;
    float steer = 0;

    void start() override;
    void fixedUpdate() override;
    void onDisable() override;

private:
    VehicleController* target();
    /// Activates the objects of the current type and deactivates the others'.
    void showControls();
};

}  // namespace hw
