/*
 * Each update turns the vehicle's speed, brake and steering into a target between 0 and 1, eases
 * level_ towards it and sets the squeal source's volume, pitch and playback from the result.
 * start() has to find the controller first, since update() does nothing without one. onDisable()
 * drops the level to 0, so the squeal fades in from silence afterwards.
 */
#include "platform/audio/TyreSqueal.h"

#include <algorithm>
#include <cmath>

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"

namespace hw {

namespace {

constexpr float kRiseSeconds = 0.08f;  // time constants of the volume's follow
constexpr float kFallSeconds = 0.2f;
constexpr float kSilent = 0.01f;

float ramp(float x, float from, float span) { return std::clamp((x - from) / span, 0.0f, 1.0f); }

}  // namespace

float TyreSqueal::intensity(float speed, float brake, float steer) const {
    speed = std::abs(speed);
    // The 1e-6 keeps the span above zero when brakeFrom is 1. With the default thresholds, brake
    // 0.75 at 10 m/s gives 0.5 * 0.5 = 0.25.
    const float braking = ramp(brake, brakeFrom, 1 - brakeFrom + 1e-6f) * ramp(speed, brakeSpeed, 8);
    const float turning = ramp(std::abs(steer), steerFrom, 1 - steerFrom + 1e-6f) * ramp(speed, steerSpeed, 8);
    return std::max(braking, turning);
}

void TyreSqueal::start() { controller_ = object().get<VehicleController>(); }

void TyreSqueal::update() {
    if (!squeal || !controller_) return;
    // A controller that lists no wheels counts as grounded, so it can still squeal.
    bool grounded = controller_->wheels.empty();
    for (const WheelCollider* w : controller_->wheels) grounded = grounded || (w && w->grounded);
    const VehicleInput& in = controller_->input();
    const float target = grounded ? intensity(controller_->forwardSpeed(), in.brake, in.steer) : 0.0f;
    // Real time: the squeal fades out under a pause dialog too (which also mutes).
    const float dt = runtime().unscaledDeltaTime();
    const float k = 1 - std::exp(-dt / (target > level_ ? kRiseSeconds : kFallSeconds));
    level_ += (target - level_) * k;
    // The exponential follow merely approaches 0, so its tail is cut to exactly 0, the value the
    // stop below tests for.
    if (level_ < kSilent && target == 0) level_ = 0;
    squeal->volume = volume * level_;
    squeal->setPitch(0.9f + 0.25f * ramp(std::abs(controller_->forwardSpeed()), 5, 25));
    if (level_ > kSilent && !squeal->clipInProgress()) {
        squeal->loop = true;
        squeal->play();
    } else if (level_ == 0 && squeal->clipInProgress()) {
        squeal->stop();
    }
}

void TyreSqueal::onDisable() {
    level_ = 0;
    if (squeal) squeal->stop();
}

HW_REGISTER(TyreSqueal, "TyreSqueal") {
    c.field("squeal", &TyreSqueal::squeal)
        .field("brakeFrom", &TyreSqueal::brakeFrom)
        .field("brakeSpeed", &TyreSqueal::brakeSpeed)
        .field("steerFrom", &TyreSqueal::steerFrom)
        .field("steerSpeed", &TyreSqueal::steerSpeed)
        .field("volume", &TyreSqueal::volume);
}

}  // namespace hw
