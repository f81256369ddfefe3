#pragma once
// A wheel of a vehicle: where it hangs (its object's position in the vehicle), its size
// and suspension, and whether it steers or drives. A disabled wheel collider neither
// touches the ground nor drives.
#include "platform/Component.h"

namespace hw {

class WheelCollider : public Component {
public:
    float radius = 0.5f;
    float suspensionDistance = 0.3f;  ///< rest length of the spring, metres
    bool steers = false;
    bool drives = false;

    // Set by the vehicle controller each physics step; the physics world carries them out.
    float motorForce = 0;    ///< newtons at the road, forward positive
    float brakeForce = 0;    ///< newtons resisting the wheel's rolling
    float steerAngle = 0;    ///< degrees, positive to the right
    float frictionSlip = 2.5f;  ///< tyre grip on the ground under it

    /// Set by the physics world each step: the wheel touches the ground.
    bool grounded = false;
    /// Spin angle for drawing, degrees.
    float spin = 0;
};

}  // namespace hw
