#pragma once
// Drives the player's vehicle: every physics step it turns the driver's inputs into what
// each wheel collider does (drive force, brake, steering angle, grip), which the physics
// world's raycast vehicle carries out, and pushes air drag against the body. With a
// Handling on the same object the drive comes from its engine curve through an
// automatic gearbox, the steering eases towards lock with less of it at speed, and the
// ground under each wheel sets its grip and rolling resistance; without one the vehicle
// pushes with a constant maxEngineForce and steers at once (small test vehicles).
//
// Who drives is a separate matter: the keyboard and game controller always work (the
// down key and the left trigger brake, then reverse once stopped), the on-screen
// controls add to them, and an external driver (the autopilot) replaces them all while
// it is set.
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/vehicle/Surface.h"

namespace hw {

class Handling;
class RigidBody;
class WheelCollider;

/// One physics step's driving inputs.
struct VehicleInput {
    float throttle = 0;  ///< -1 (reverse) .. 1
    float brake = 0;     ///< 0 .. 1
    float steer = 0;     ///< -1 (left) .. 1 (right)
};

class VehicleController : public Component {
public:
    float maxEngineForce = 30000;  ///< newtons, shared by the driven wheels (no Handling)
    float maxBrakeForce = 20000;   ///< newtons per wheel (no Handling)
    float maxSteerAngle = 30;      ///< degrees of lock at a standstill
    std::vector<WheelCollider*> wheels;

    /// Inputs the on-screen controls hold this step (MobileControls writes them).
    VehicleInput mobile;
    /// While set, called every physics step instead of the player's controls.
    std::function<VehicleInput(VehicleController&)> externalDriver;

    /// What the driver asks for this step (combined in fixedUpdate).
    const VehicleInput& input() const { return input_; }
    /// Signed speed along the vehicle's forward axis, m/s (set by the physics world).
    float forwardSpeed() const { return forwardSpeed_; }
    void setForwardSpeed(float v) { forwardSpeed_ = v; }

    /// The steering position after easing, -1 .. 1.
    float steering() const { return steering_; }
    /// The steering lock available now, degrees (less at speed).
    float steerLockNow() const;
    /// The gear for the driver's display: 1.. forward, -1 reverse, 0 neutral (standing
    /// with no throttle).
    int gear() const { return gearShown_; }
    /// Engine speed, rpm (0 without a Handling).
    float rpm() const { return rpm_; }
    /// The braking asked for this step, 0 .. 1 (brake lights).
    float braking() const { return input_.brake; }
    const Handling* handling() const { return handling_; }
    /// Every wheel touched the ground at the last step, on road-like grip (a safe place
    /// to be put back to after a fall).
    bool onRoad() const { return onRoad_; }

    void awake() override;
    void fixedUpdate() override;
    void onDisable() override;

private:
    VehicleInput playerInput() const;
    /// Drive force at the road for this step's input, newtons; updates the gearbox.
    float drive(float dt);
    void commandWheels(float drive);

    VehicleInput input_;
    float forwardSpeed_ = 0;
    float steering_ = 0;
    int gear_ = 0;  ///< 0-based forward gear
    int gearShown_ = 0;
    float shiftLeft_ = 0;
    float rpm_ = 0;
    bool onRoad_ = false;
    Handling* handling_ = nullptr;
    RigidBody* body_ = nullptr;
    SurfaceMap surfaces_;
    std::vector<WheelCollider*> live_;  ///< the wheels that take part this step
};

}  // namespace hw
