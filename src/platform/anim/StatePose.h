#pragma once
// Shows a state-machine animation's state as a movement: while `animator` is in state
// `state`, this object turns from its rest rotation towards rest + `angles` (local Euler
// degrees) over `duration` seconds of game time, and back again once the state is left,
// from wherever it had got to. A barrier arm rising while its Animator is "Up".
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace hw {

class Animator;

class StatePose : public Component {
public:
    Animator* animator = nullptr;
    std::string state;
    Vec3 angles{};
    float duration = 1.0f;

    /// How far the pose is, 0 (rest) to 1 (full).
    float amount() const { return amount_; }

    void start() override;
    void lateUpdate() override;

private:
    Quat rest_{};
    float amount_ = 0;
};

}  // namespace hw
