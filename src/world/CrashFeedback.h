#pragma once
// What a hit feels like from the driver's seat: when the vehicle's body strikes
// something, the change of velocity the blow gives it over the next few steps is its
// impact. Above walking pace the crash clip plays, louder the harder the hit; a hard hit
// also shakes the chase camera. A graze (sliding along a wall) changes the velocity
// little and stays silent. Nothing else changes: failure rules on touching traffic work
// as they always did.
#include "platform/Component.h"
#include "platform/Math.h"

namespace hw {

class AudioSource;
class FollowCamera;
class RigidBody;

class CrashFeedback : public Behaviour {
public:
    AudioSource* crashSound = nullptr;
    FollowCamera* shakeCamera = nullptr;
    float minImpact = 1.5f;    ///< m/s: walking pace; softer touches are silent
    float fullImpact = 12;     ///< m/s at full volume
    float shakeImpact = 5;     ///< m/s: a hit at least this hard shakes the camera

    /// The last impact heard, m/s (0 before any).
    float lastImpact() const { return lastImpact_; }

    void awake() override;
    void fixedUpdate() override;
    void onCollisionEnter(SceneObject& other) override;

private:
    Vec3 velocityNow() const;
    void feel(float impact);

    RigidBody* body_ = nullptr;
    Vec3 before_{};        ///< velocity at the start of this step
    Vec3 hitFrom_{};       ///< velocity just before the hit being measured
    float impact_ = 0;     ///< largest change since the hit
    int stepsLeft_ = 0;    ///< steps still measuring it
    float lastImpact_ = 0;
};

}  // namespace hw
