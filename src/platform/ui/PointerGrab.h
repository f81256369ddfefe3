#pragma once
// Holding a drag control with the touch pointer: a press that lands on the control (the
// top-most element that takes presses there is its object or one of its children, see
// pointerTarget) grabs it; the release lets go. Controls such as the steering wheel and
// the joystick keep one and update it every frame.
#include "platform/Input.h"

namespace hw {

class SceneObject;

class PointerGrab {
public:
    /// Once a frame, with this frame's pointer: grabs on a press on `owner`, lets go on
    /// release. True while held.
    bool update(const PointerState& pointer, const SceneObject& owner);
    void letGo() { held_ = false; }
    bool held() const { return held_; }
    /// Where the press that grabbed began.
    float startX() const { return startX_; }
    float startY() const { return startY_; }

private:
    bool held_ = false;
    float startX_ = 0, startY_ = 0;
};

}  // namespace hw
