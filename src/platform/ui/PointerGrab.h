#pragma once
// Holding a drag control with a touch pointer: a press that lands on the control (the
// top-most element that takes presses there is its object or one of its children, see
// pointerTarget) grabs it; the release of that same pointer lets go, whatever the other
// fingers do. Controls such as the steering wheel and the joystick keep one and update
// it every frame.
#include "platform/Input.h"

namespace hw {

class SceneObject;

class PointerGrab {
public:
    /// Once a frame, with this frame's pointers: grabs on a press on `owner`, lets go on
    /// that pointer's release. The holding pointer, or nullptr.
    const PointerState* update(const Input& input, const SceneObject& owner);
    void letGo() { held_ = false; }
    bool held() const { return held_; }
    /// Where the press that grabbed began.
    float startX() const { return startX_; }
    float startY() const { return startY_; }

private:
    bool held_ = false;
    int pointer_ = 0;
    float startX_ = 0, startY_ = 0;
};

}  // namespace hw
