#pragma once
// Turns a drawn wheel with the wheel it belongs to: on a child of an object with a
// WheelCollider, each frame its local rotation becomes the wheel's steering angle about
// the vehicle's up axis, then the wheel's spin about its axle (x). So a wheel model on
// it rolls as the vehicle drives and turns with the steering.
#include "platform/Component.h"
#include "platform/KeptComponent.h"
#include "platform/Math.h"

namespace hw {

class WheelCollider;

class WheelVisual : public Component {
public:
    void lateUpdate() override;

private:
    KeptComponent<WheelCollider> wheel_;  // on the parent
    // The last angles and the turns worked out from them, kept while they are the same
    // to the bit (signs of zero included): the steering turn while the wheel is not
    // steered, the whole turn while the vehicle stands.
    float steer_ = 0, spin_ = 0;
    Quat steerTurn_{}, turn_{};
    bool known_ = false;
};

}  // namespace hw
