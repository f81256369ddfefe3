/*
 * Moves its own object along behind a target. Each lateUpdate measures the target's velocity,
 * turns yaw_ towards its heading, steps the spring in pos_ and vel_, and hands the result to
 * place, which applies walls, shake and look direction. pos_ stays free of those corrections, so
 * neither a wall nor a jolt feeds back into the spring. snap resets the state, and lateUpdate
 * calls it whenever following_ is not the current target.
 */
#include "platform/render/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace hw {

namespace {
constexpr float kDeg = 57.2957795f;
constexpr float kMaxSubstep = 1.0f / 120;
constexpr float kShakeSeconds = 0.5f;
constexpr float kShakeMetres = 0.5f;

float headingOf(const SceneObject& o) {
    const Vec3 f = o.forward();
    if (std::fabs(f.x) + std::fabs(f.z) < 1e-6f) return 0;  // looking straight up or down
    return std::atan2(f.x, f.z) * kDeg;
}

// Brings an angle into -180 .. 180, so going from 170 to -170 is wrap(-340) = 20 degrees instead
// of the long way round.
float wrap(float degrees) { return std::remainder(degrees, 360.0f); }

Vec3 along(float yawDegrees) { return {std::sin(yawDegrees / kDeg), 0, std::cos(yawDegrees / kDeg)}; }
}  // namespace

Vec3 FollowCamera::desiredPosition() const {
    if (!target) return object().position();
    return target->position() - along(yaw_) * distance + Vec3{0, height, 0};
}

Vec3 FollowCamera::pivot() const { return target->position() + Vec3{0, lookHeight, 0}; }

Vec3 FollowCamera::clearOfWalls(const Vec3& p) const {
    if (!attached()) return p;
    const Vec3 from = pivot();
    auto hit = runtime().physics().raycastStatic(from, p);
    if (!hit) return p;
    const Vec3 dir = normalize(p - from);
    // A hit 0.3 from the pivot with a margin of 0.5 would give -0.2, behind the pivot; the clamp
    // stops at the pivot.
    const float reach = std::max(0.0f, hw::distance(from, hit->point) - wallMargin);
    return from + dir * reach;
}

void FollowCamera::place(const Vec3& position, float dt) {
    Vec3 at = clearOfWalls(position);
    if (shake_ > 0) {
        shakeTime_ += dt;
        const float a = shake_ * kShakeMetres;
        at += Vec3{std::sin(shakeTime_ * 61.0f), std::sin(shakeTime_ * 47.0f + 1.3f), std::sin(shakeTime_ * 53.0f + 2.1f)} * a;
        // The fall is linear: strength 1 lasts 0.5 s, strength 0.4 lasts 0.2 s.
        shake_ = std::max(0.0f, shake_ - dt / kShakeSeconds);
    }
    object().setPosition(at);
    const Vec3 velocity{targetVel_.x, 0, targetVel_.z};  // along the ground
    const float ahead = std::min(maxLookAhead, length(velocity) * lookAhead);
    Vec3 look = pivot();
    if (ahead > 0.01f) look += normalize(velocity) * ahead;
    object().lookAt(look);
}

void FollowCamera::snap() {
    if (!target) return;
    following_ = target;
    yaw_ = headingOf(*target);
    pos_ = desiredPosition();
    vel_ = {};
    lastTarget_ = target->position();
    targetVel_ = {};
    place(pos_, 0);
}

// Hits do not add up, and a weak one cannot cut a stronger shake short.
void FollowCamera::shake(float strength) { shake_ = std::max(shake_, std::clamp(strength, 0.0f, 1.0f)); }

void FollowCamera::lateUpdate() {
    if (!target) return;
    if (following_ != target) {
        snap();
        return;
    }
    const float dt = runtime().deltaTime();
    if (dt <= 0) {  // frozen: hold the view (the rig may ride on a moving parent)
        object().setPosition(clearOfWalls(pos_));
        return;
    }
    targetVel_ = (target->position() - lastTarget_) * (1.0f / dt);
    lastTarget_ = target->position();
    if (stiffness <= 0) {
        yaw_ = headingOf(*target);
        pos_ = desiredPosition();
        // Should stiffness be raised later, the spring starts out already moving with the target.
        vel_ = targetVel_;
        place(pos_, dt);
        return;
    }
    // The exponential makes the turn nearly independent of frame rate: at turnRate 2.5, a 0.1 s
    // frame closes 1 - e^-0.25, about 22%, of the gap.
    yaw_ = wrap(yaw_ + wrap(headingOf(*target) - yaw_) * (1 - std::exp(-turnRate * dt)));
    const Vec3 goal = desiredPosition();
    const float damping = 2 * std::sqrt(stiffness);
    // The spring in small steps, so a long frame neither overshoots nor blows up.
    const int steps = std::max(1, static_cast<int>(std::ceil(dt / kMaxSubstep)));
    // A frame of 0.02 s gives 3 steps of about 0.0067 s.
    const float h = dt / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        const Vec3 accel = (goal - pos_) * stiffness + (targetVel_ - vel_) * damping;
        // Velocity is updated first and the position uses the new value; the opposite order would
        // feed energy into the spring.
        vel_ += accel * h;
        pos_ += vel_ * h;
    }
    place(pos_, dt);
}

HW_REGISTER(FollowCamera, "FollowCamera") {
    c.field("target", &FollowCamera::target)
        .field("distance", &FollowCamera::distance)
        .field("height", &FollowCamera::height)
        .field("lookHeight", &FollowCamera::lookHeight)
        .field("stiffness", &FollowCamera::stiffness)
        .field("turnRate", &FollowCamera::turnRate)
        .field("lookAhead", &FollowCamera::lookAhead)
        .field("maxLookAhead", &FollowCamera::maxLookAhead)
        .field("wallMargin", &FollowCamera::wallMargin)
        .op("snap", &FollowCamera::snap);
}

}  // namespace hw
