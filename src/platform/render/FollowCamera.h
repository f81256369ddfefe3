#pragma once
// A chase-camera rig: keeps its object `distance` behind and `height` above the target
// (behind = against the target's forward axis, flattened to the ground so a pitching
// vehicle does not swing the view) and looks at a point `lookHeight` above the target.
// It closes `smoothing` of the gap per second (exponentially, 0 = rigid) after the
// target has moved (late in the frame), and jumps straight to its place the first time
// and whenever the target changes. Game time: it stands still while the game is frozen.
#include "platform/Component.h"
#include "platform/Math.h"

namespace hw {

class FollowCamera : public Component {
public:
    SceneObject* target = nullptr;
    float distance = 8;
    float height = 3;
    float lookHeight = 1.5f;
    float smoothing = 5;

    void lateUpdate() override;
    /// Jumps to the place behind the target at once (next lateUpdate does it anyway).
    void snap();

    /// Where the rig wants to be for the target's current pose.
    Vec3 desiredPosition() const;

private:
    void place(const Vec3& position);
    const SceneObject* following_ = nullptr;
};

}  // namespace hw
