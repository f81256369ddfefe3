/*
 * Each physics step fixedUpdate() takes one input, from the external driver or from playerInput(),
 * clamps it, eases the steering, lets drive() pick the gear and the total force, and has
 * commandWheels() split that force over the live wheels. The forward speed comes in through
 * setForwardSpeed() and decides what the pedals mean, the gear, the steering lock and whether the
 * vehicle counts as standing. awake() has to run first, as it looks up the Handling and RigidBody;
 * both are optional, and fixed figures stand in for them.
 */
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/Handling.h"
#include "platform/vehicle/Pedals.h"
#include "platform/vehicle/WheelCollider.h"

namespace hw {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kRolling = 0.3f;    // m/s: slower than this the vehicle stands
constexpr float kParkHold = 0.3f;   // share of the brakes that holds a standing vehicle
constexpr float kSimpleGrip = 2.5f; // tyre friction without a Handling
constexpr float kRoadGrip = 0.9f;   // surfaces at least this grippy count as road
}  // namespace

void VehicleController::awake() {
    handling_ = object().get<Handling>();
    body_ = object().get<RigidBody>();
}

void VehicleController::onDisable() {
    input_ = {};
    mobile = {};
    steering_ = 0;
}

VehicleInput VehicleController::playerInput() const {
    // Keys through the player's bindings, the controller's sticks and triggers, and the
    // on-screen controls.
    const Runtime& rt = runtime();
    const Input& in = rt.input();
    // The larger of key and trigger counts, so using both does not add up to more than a full
    // pedal.
    const float accelerator = std::max(rt.actionHeld(Action::Accelerate) ? 1.0f : 0.0f, in.axis(Axis::Throttle));
    const float backPedal = std::max(rt.actionHeld(Action::Reverse) ? 1.0f : 0.0f, in.axis(Axis::Brake));
    VehicleInput v = pedalInput(accelerator, backPedal, forwardSpeed_);
    // Added after pedalInput(), so these skip its test for a stopped vehicle: the Reverse axis
    // asks for reverse drive at any speed.
    v.throttle += mobile.throttle - in.axis(Axis::Reverse);
    v.brake += mobile.brake + (rt.actionHeld(Action::Handbrake) ? 1.0f : 0.0f);
    if (rt.actionHeld(Action::SteerLeft)) v.steer -= 1;
    if (rt.actionHeld(Action::SteerRight)) v.steer += 1;
    v.steer += mobile.steer + in.axis(Axis::Steer);
    // A percentage, applied before fixedUpdate() clamps: at 50 a held key steers 0.5, at 150 half
    // a stick steers 0.75 and a held key still ends at 1.
    v.steer *= static_cast<float>(rt.playerSettings().steeringSensitivity) / 100.0f;
    return v;
}

float VehicleController::steerLockNow() const {
    return handling_ ? steerLock(*handling_, maxSteerAngle, forwardSpeed_) : maxSteerAngle;
}

void VehicleController::fixedUpdate() {
    input_ = externalDriver ? externalDriver(*this) : playerInput();
    // Keys, sticks and on-screen controls are summed and can pass full travel; an external
    // driver's values are held to the same ranges.
    input_.throttle = std::clamp(input_.throttle, -1.0f, 1.0f);
    input_.brake = std::clamp(input_.brake, 0.0f, 1.0f);
    input_.steer = std::clamp(input_.steer, -1.0f, 1.0f);

    const float dt = runtime().deltaTime();
    steering_ = handling_ ? rampSteer(*handling_, steering_, input_.steer, dt) : input_.steer;
    commandWheels(drive(dt));

    // Air drag against the way the body moves.
    if (body_ && !body_->isKinematic) {
        const float speed = length(body_->velocity);
        // Velocity over speed is the direction of travel; the 0.1 floor keeps that division away
        // from zero.
        if (handling_ && speed > 0.1f) body_->addForce(body_->velocity * (-dragForce(*handling_, speed) / speed));
    }
}

float VehicleController::drive(float dt) {
    const float v = forwardSpeed_;
    // The brake wins: with both pressed, no drive is asked for.
    const float throttle = input_.brake > 0 ? 0.0f : input_.throttle;
    const bool standing = std::fabs(v) < kRolling;
    if (!handling_) {
        rpm_ = 0;
        gearShown_ = throttle < 0 || v < -kPedalStopped ? -1 : throttle == 0 && standing ? 0 : 1;
        return throttle * maxEngineForce;
    }
    const Handling& h = *handling_;
    if (h.gearRatios.empty()) return 0;
    shiftLeft_ = std::max(0.0f, shiftLeft_ - dt);
    // Negative speeds pass this test too, so a vehicle rolling backwards is in first, and getting
    // there starts no shift pause.
    if (v < kPedalStopped) {
        gear_ = 0;  // pulls away in first
    } else {
        int next = nextGear(h, gear_, v);
        if (next != gear_) {
            gear_ = next;
            shiftLeft_ = h.shiftSeconds;
        }
    }
    const float ratio = (throttle < 0 ? h.reverseRatio : h.gearRatios[static_cast<std::size_t>(gear_)]) * h.finalDrive;
    rpm_ = engineRpm(h, ratio, v);
    // Reverse shows as soon as it is asked for, even while still rolling forward; neutral needs
    // both no throttle and a speed under kRolling.
    gearShown_ = throttle < 0 || v < -kPedalStopped ? -1 : throttle == 0 && standing ? 0 : gear_ + 1;
    // Only forward drive pauses during a shift; reverse throttle still pushes.
    if (shiftLeft_ > 0 && throttle > 0) return 0;  // the clutch is out while it shifts
    return driveForce(h, gear_, throttle, v);
}

void VehicleController::commandWheels(float drive) {
    std::vector<WheelCollider*>& live = live_;  // reused: no allocation per step
    live.clear();
    int driven = 0;
    for (WheelCollider* w : wheels)
        if (w && w->enabled() && w->object().activeInHierarchy()) {
            live.push_back(w);
            driven += w->drives ? 1 : 0;
        }
    // Starts true when at least one wheel is live; the loop then clears it for a wheel off the
    // ground or on a surface below kRoadGrip.
    onRoad_ = !live.empty();
    if (live.empty()) return;
    const float v = forwardSpeed_;
    const float mass = body_ ? body_->mass : 1000.0f;
    const float brakeMax = handling_ ? handling_->brakeForce : maxBrakeForce;
    const float friction = handling_ ? handling_->tyreFriction : kSimpleGrip;
    const float lock = steerLockNow();
    const bool standing = std::fabs(v) < kRolling;
    const Scene& scene = object().scene();
    for (WheelCollider* w : live) {
        const SurfaceInfo ground = surfaces_.at(scene, w->object().position());
        // Each live wheel carries an equal share of the weight: 1000 kg on four wheels at 0.012
        // costs 1000 * 9.81 * 0.012 / 4, about 29.4 N each.
        const float rolling = ground.rollingResistance * mass * kGravity / static_cast<float>(live.size());
        w->frictionSlip = friction * ground.grip;
        onRoad_ = onRoad_ && w->grounded && ground.grip >= kRoadGrip;
        w->steerAngle = w->steers ? steering_ * lock : 0.0f;
        if (input_.brake > 0) {
            w->motorForce = 0;
            w->brakeForce = input_.brake * brakeMax + rolling;
        } else if (w->drives && driven > 0 && drive != 0) {
            // Bullet brakes only wheels without drive: rolling costs these some of theirs.
            w->motorForce = drive / static_cast<float>(driven) - (standing ? 0.0f : std::copysign(rolling, v));
            w->brakeForce = 0;
        } else {
            w->motorForce = 0;
            // Reached by coasting and by undriven wheels. With no throttle on a standing vehicle,
            // 0.3 of the full brakes is added to hold it: 6000 N per wheel at the default 20000.
            w->brakeForce = rolling + (input_.throttle == 0 && standing ? kParkHold * brakeMax : 0.0f);
        }
    }
}

HW_REGISTER(VehicleController, "VehicleController") {
    c.field("maxEngineForce", &VehicleController::maxEngineForce)
        .field("maxBrakeForce", &VehicleController::maxBrakeForce)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("wheels", &VehicleController::wheels);
}

}  // namespace hw
