#pragma once
// The on-screen steering wheel of the mobile controls (control type 2). The player grabs
// it with the pointer (a touch; the mouse on the desktop) and turns it by dragging
// sideways: a drag of half the wheel's width is full lock, `maxAngle` degrees either way,
// and the wheel's angle over `maxAngle` is the steering, -1 (left) .. 1 (right), handed
// to MobileControls::setSteer every frame. Released, it springs back to the centre at
// `returnSpeed` degrees per second of real time (so it also returns while paused).
//
// The press must land on the wheel (see PointerGrab). Its own Image should be a raycast
// target so the press also keeps off whatever lies beneath.
//
// Drawn turning: each object in `turning` gets its Image's rotation set to the wheel's
// angle, and its UiRect's offset (as authored) turned with it about the wheel's centre,
// so a spoke across the centre turns in place and a grip marker at the rim goes round.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/PointerGrab.h"

namespace hw {

class MobileControls;

class SteeringWheel : public Component {
public:
    /// The controls fed; when unset, the MobileControls of the nearest ancestor.
    MobileControls* controls = nullptr;
    float maxAngle = 90;      ///< degrees at full lock
    float returnSpeed = 540;  ///< degrees per second back to the centre once released
    std::vector<SceneObject*> turning;

    float angle() const { return angle_; }  ///< degrees, clockwise positive (steers right)
    bool grabbed() const { return grab_.held(); }

    void start() override;
    void update() override;
    void onDisable() override;

private:
    MobileControls* target();
    void show();

    struct Authored { SceneObject* object; Vec3 offset; };
    std::vector<Authored> authored_;
    PointerGrab grab_;
    float grabAngle_ = 0;
    float angle_ = 0;
};

}  // namespace hw
