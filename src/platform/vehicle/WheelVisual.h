#pragma once
// Turns a drawn wheel with the wheel it belongs to: on a child of an object with a
// WheelCollider, each frame its local rotation becomes the wheel's steering angle about
// the vehicle's up axis, then the wheel's spin about its axle (x). So a wheel model on
// it rolls as the vehicle drives and turns with the steering.
#include "platform/Component.h"

namespace hw {

class WheelVisual : public Component {
public:
    void lateUpdate() override;
};

}  // namespace hw
