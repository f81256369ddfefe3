#pragma once
// Turns its object about its local y axis by a fixed 0.5 degrees every frame (not scaled
// by frame time). Sits on camera rigs that cut-scene and finish sequences enable and
// disable; a camera that is a child of the rig swings about the rig's pivot.
#include "platform/Component.h"
#include "world/EulerTurn.h"

namespace hw {

class vehicleRotate : public Behaviour {
public:
    static constexpr float kDegreesPerFrame = 0.5f;

    void update() override;

private:
    EulerTurn spin_;
};

}  // namespace hw
