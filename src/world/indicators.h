#pragma once
// The player vehicle's turn indicators and brake lights, worked by the three shared flags
// that the light buttons set (leftRightIndicator). At every physics step a held indicator
// flag starts that side's blink sequence (0.5 s lit, 0.5 s dark, until the flag is found
// cleared at the start of a cycle), and the brake lights follow their flag.
#include <vector>

#include "platform/Component.h"
#include "state/SharedState.h"

namespace hw {

class SceneObject;

class indicators : public Behaviour {
public:
    /// The indicator lights: entry 0 the right one, entry 1 the left one; inactive is dark.
    std::vector<SceneObject*> indicate;
    /// The two brake lights.
    std::vector<SceneObject*> Brake;

    static constexpr bool& isLeft = state::indicators::isLeft;
    static constexpr bool& isRight = state::indicators::isRight;
    static constexpr bool& isBrake = state::indicators::isBrake;

    /// Seconds lit, then seconds dark, in each blink.
    static constexpr float kHalfCycle = 0.5f;

    void fixedUpdate() override;

    Sequence RightindicatorOn();
    Sequence LeftindicatorOn();

private:
    Sequence blink(const bool& flag, std::size_t light);
};

}  // namespace hw
