#pragma once
// The on-screen joystick of the mobile controls (control type 3): a pad the player grabs
// with the pointer and pushes sideways. The knob follows the pointer across the pad; its
// sideways offset over half the pad's width is the steering, -1 (left) .. 1 (right),
// handed to MobileControls::setSteer every frame. Released, the knob snaps back to the
// centre and the steering is straight. The press must land on the pad (see PointerGrab).
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/PointerGrab.h"

namespace hw {

class MobileControls;

class Joystick : public Component {
public:
    /// The controls fed; when unset, the MobileControls of the nearest ancestor.
    MobileControls* controls = nullptr;
    /// The knob drawn over the pad, a child of it: its UiRect's offset moves sideways
    /// from where it was authored.
    SceneObject* knob = nullptr;

    float position() const { return position_; }  ///< -1 .. 1
    bool grabbed() const { return grab_.held(); }

    void start() override;
    void update() override;
    void onDisable() override;

private:
    MobileControls* target() const;
    void show();

    PointerGrab grab_;
    Vec3 knobAt_{};
    float position_ = 0, knobTravel_ = 0;
};

}  // namespace hw
