#pragma once
// The light buttons of the driving screen: their press and release events set and clear
// the shared indicator and brake flags that the vehicle's `indicators` reads. The
// keyboard works the same flags: Q holds the left indicator, E the right one (as the
// player's bindings have them; the controller's shoulder buttons too). The brake
// lights also come on while the player vehicle brakes; that writes the brake flag only
// while no brake-light button holds it, and clears only what it set (in this scene or the
// one before), so a button's flag still set from the previous scene stays until its
// release operation runs.
#include "platform/Component.h"
#include "platform/KeptComponent.h"
#include "platform/KeptTagFind.h"

namespace hw {

class VehicleController;

class leftRightIndicator : public Behaviour {
public:
    void LeftIndDown();
    void LeftIndUp();
    void RightIndDown();
    void RightIndUp();
    void BrakeDown();
    void BrakeUp();

    void update() override;

private:
    /// The player vehicle is braking this frame.
    bool playerBraking() const;

    bool leftKeyHeld_ = false;
    bool rightKeyHeld_ = false;
    bool brakeButtonHeld_ = false;
    mutable KeptTagFind player_;
    mutable KeptComponent<VehicleController> controller_;
};

}  // namespace hw
