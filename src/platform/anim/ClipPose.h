#pragma once
// Shows a clip animation's progress as a movement: while a clip of the Animation on the
// same object plays, the object slides from where it rests by up to `offset` (local
// units) and turns about its own origin by up to `turn` (degrees about its local axes:
// one axis makes a hinge), and back, following the clip's normalized time. The first
// `ramp` of the clip moves it out, the last `ramp` brings it back, and in between it
// holds at the full pose: a door whose one clip opens and closes it, sliding or swinging.
// A clip that is not playing (or finished) leaves the object at rest. Without an
// Animation on its object it does nothing.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace hw {

class ClipPose : public Component {
public:
    /// The clip that moves the object; empty: the Animation's default clip.
    std::string clip;
    /// Local offset from rest at the full pose.
    Vec3 offset{};
    /// Turn from rest at the full pose, Euler degrees about the local axes.
    Vec3 turn{};
    /// Fraction of the clip spent moving out (and again moving back), 0 to 0.5.
    float ramp = 0.2f;

    void start() override;
    void lateUpdate() override;

    /// How far out the pose is, 0 (rest) to 1 (full), at normalized clip time `t`.
    float amountAt(float t) const;

private:
    Vec3 rest_{};
    Quat restTurn_{};
};

}  // namespace hw
