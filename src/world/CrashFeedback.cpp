/*
 * Measures a blow as a change of velocity over several physics steps. Each step stores the body's
 * velocity; a collision takes that stored value as the velocity before the hit and opens a
 * measuring window, and the next fixed updates keep the largest departure from it. When the window
 * closes, the peak decides sound and shake.
 */
#include "world/CrashFeedback.h"

#include <algorithm>

#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/FollowCamera.h"

namespace hw {

namespace {
constexpr int kMeasureSteps = 3;  // a blow takes a few steps to stop or turn the body
}  // namespace

void CrashFeedback::awake() { body_ = object().get<RigidBody>(); }

Vec3 CrashFeedback::velocityNow() const {
    // A body made kinematic by the hit (traffic fails the level) has stopped dead.
    return !body_ || body_->isKinematic ? Vec3{} : body_->velocity;
}

void CrashFeedback::fixedUpdate() {
    if (stepsLeft_ > 0) {
        impact_ = std::max(impact_, length(hitFrom_ - velocityNow()));
        if (--stepsLeft_ == 0) feel(impact_);
    }
    before_ = velocityNow();
}

void CrashFeedback::onCollisionEnter(SceneObject& /*other*/) {
    if (!body_) return;
    // A contact during an open window keeps the first reference velocity and the peak so far and
    // only restarts the countdown, so a string of contacts counts as one hit.
    if (stepsLeft_ == 0) {
        hitFrom_ = before_;
        impact_ = 0;
    }
    impact_ = std::max(impact_, length(hitFrom_ - velocityNow()));
    stepsLeft_ = kMeasureSteps;
}

void CrashFeedback::feel(float impact) {
    if (impact < minImpact) return;
    lastImpact_ = impact;
    if (crashSound) {
        // With the default limits an impact of 5 gives 3.5 / 10.5, about 0.33; one just over 1.5
        // is raised to 0.15 so that it can be heard.
        crashSound->volume = std::clamp((impact - minImpact) / (fullImpact - minImpact), 0.15f, 1.0f);
        crashSound->play();
    }
    if (shakeCamera && impact >= shakeImpact) shakeCamera->shake(std::min(1.0f, impact / (2 * fullImpact)) + 0.3f);
}

HW_REGISTER(CrashFeedback, "CrashFeedback") {
    c.field("crashSound", &CrashFeedback::crashSound)
        .field("shakeCamera", &CrashFeedback::shakeCamera)
        .field("minImpact", &CrashFeedback::minImpact)
        .field("fullImpact", &CrashFeedback::fullImpact)
        .field("shakeImpact", &CrashFeedback::shakeImpact);
}

}  // namespace hw
