/*
 * Keeps two remembered poses and moves the vehicle to the older one when it falls or stays
 * overturned. start() fills both with the starting pose, so there is a place to return to from the
 * first step. fixedUpdate() then shifts them along while the vehicle is on road, and tests for a
 * fall or a roll-over afterwards.
 */
#include "platform/vehicle/VehicleRecovery.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"

namespace hw {

namespace {
constexpr float kRadToDeg = 57.2957795f;
constexpr float kLift = 0.6f;  // set down this far above the remembered place
}  // namespace

VehicleRecovery::Pose VehicleRecovery::here() const {
    const Vec3 f = object().forward();
    // Heading on the ground plane: facing +z gives 0 degrees, facing +x gives 90.
    return {object().position(), std::atan2(f.x, f.z) * kRadToDeg};
}

void VehicleRecovery::start() {
    body_ = object().get<RigidBody>();
    vehicle_ = object().get<VehicleController>();
    latest_ = older_ = here();
}

void VehicleRecovery::fixedUpdate() {
    if (!body_) return;
    if (body_->isKinematic || body_->freezeAll) {
        overturned_ = 0;
        return;
    }
    const float dt = runtime().deltaTime();
    sinceRecord_ += dt;
    // The up vector's y is the cosine of the tilt: above 0.9 is within about 26 degrees of level,
    // while below 0.3, tested further down, is tipped by more than about 72.
    const bool upright = object().up().y > 0.9f;
    if (upright && vehicle_ && vehicle_->onRoad() && sinceRecord_ >= recordEvery) {
        older_ = latest_;
        latest_ = here();
        sinceRecord_ = 0;
    }
    // One step above the limit zeroes the timer, so the time must be unbroken.
    overturned_ = object().up().y < 0.3f ? overturned_ + dt : 0.0f;
    // Measured from the lower place: with heights 10 and 4 and a fallDepth of 6, falling means
    // below -2.
    const bool fallen = object().position().y < std::min(latest_.position.y, older_.position.y) - fallDepth;
    if (fallen || overturned_ >= overturnedSeconds) recover();
}

void VehicleRecovery::recover() {
    const Pose to = older_;
    object().setPosition(to.position + Vec3{0, kLift, 0});
    object().setEulerAngles({0, to.yaw, 0});
    body_->velocity = {};
    body_->angularVelocity = {};
    // With both poses equal, another recovery before the next record returns to the same place.
    latest_ = older_;
    overturned_ = 0;
    sinceRecord_ = 0;
    ++recoveries_;
    const Vec3& p = to.position;
    runtime().log().line("vehicle put back on the road at " + std::to_string(static_cast<int>(std::lround(p.x))) + " " +
                         std::to_string(static_cast<int>(std::lround(p.y))) + " " +
                         std::to_string(static_cast<int>(std::lround(p.z))));
}

HW_REGISTER(VehicleRecovery, "VehicleRecovery") {
    c.field("fallDepth", &VehicleRecovery::fallDepth)
        .field("overturnedSeconds", &VehicleRecovery::overturnedSeconds)
        .field("recordEvery", &VehicleRecovery::recordEvery);
}

}  // namespace hw
