#pragma once
// Spins its object about its local z axis by a fixed 50 degrees every frame (not scaled
// by frame time): fans and propellers.
#include "platform/Component.h"
#include "world/EulerTurn.h"

namespace hw {

class FanRotation : public Behaviour {
public:
    static constexpr float kDegreesPerFrame = 50.0f;

    void update() override;

private:
    EulerTurn spin_;
};

}  // namespace hw
