#pragma once
// Drives the player's vehicle: engine force, brake and steering on its wheel colliders,
// carried out by the physics world's raycast vehicle. Who drives is a separate matter:
// the keyboard and game controller always work, the on-screen controls add to them, and
// an external driver (the autopilot) replaces them all while it is set.
#include <functional>
#include <vector>

#include "platform/Component.h"

namespace hw {

class WheelCollider;

/// One physics step's driving inputs.
struct VehicleInput {
    float throttle = 0;  ///< -1 (reverse) .. 1
    float brake = 0;     ///< 0 .. 1
    float steer = 0;     ///< -1 (left) .. 1 (right)
};

class VehicleController : public Component {
public:
    float maxEngineForce = 30000;  ///< newtons, shared by the driven wheels
    float maxBrakeForce = 20000;   ///< newtons per wheel
    float maxSteerAngle = 30;      ///< degrees
    std::vector<WheelCollider*> wheels;

    /// Inputs the on-screen controls hold this step (MobileControls writes them).
    VehicleInput mobile;
    /// While set, called every physics step instead of the player's controls.
    std::function<VehicleInput(VehicleController&)> externalDriver;

    /// What the vehicle does this step (combined in fixedUpdate).
    const VehicleInput& input() const { return input_; }
    /// Signed speed along the vehicle's forward axis, m/s (set by the physics world).
    float forwardSpeed() const { return forwardSpeed_; }
    void setForwardSpeed(float v) { forwardSpeed_ = v; }

    void fixedUpdate() override;
    void onDisable() override { input_ = {}; mobile = {}; }

private:
    VehicleInput input_;
    float forwardSpeed_ = 0;
};

}  // namespace hw
