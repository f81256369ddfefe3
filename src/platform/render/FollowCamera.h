#pragma once
// The chase camera: a spring-damped rig that follows its target from `distance` behind
// and `height` above, along the target's heading (flattened, so a pitching vehicle does
// not swing the view) as that heading turns at `turnRate` (so the camera swings out
// behind in a turn and the vehicle is seen from the side for a moment). Its position is
// pulled towards that place by a spring of `stiffness` (1/s^2, critically damped, moving
// with the target so it does not fall behind at speed); 0 = rigid. It looks at a point
// `lookHeight` above the target and ahead of it by `lookAhead` seconds of its travel (at
// most `maxLookAhead` metres). Static solid colliders (walls, buildings, the ground)
// between the target and the camera pull the camera in front of them. A shake (a hard
// hit) jolts it briefly. It works late in the frame in game time, so it stands still
// while the game is frozen, and jumps to its place the first time and whenever the
// target changes.
#include "platform/Component.h"
#include "platform/Math.h"

namespace hw {

class FollowCamera : public Component {
public:
    SceneObject* target = nullptr;
    float distance = 9;
    float height = 3.5f;
    float lookHeight = 1.5f;
    float stiffness = 20;
    float turnRate = 2.5f;     ///< 1/s: how fast the view swings round behind a turn
    float lookAhead = 0.3f;    ///< seconds of the target's travel
    float maxLookAhead = 6;    ///< metres
    float wallMargin = 0.5f;   ///< metres kept in front of a wall

    void lateUpdate() override;
    /// Jumps to the place behind the target at once (next lateUpdate does it anyway).
    void snap();
    /// A jolt of `strength` (0 .. 1: up to half a metre) that dies away in half a second.
    void shake(float strength);
    float shaking() const { return shake_; }

    /// Where the rig wants to be for the target's current pose and the heading it has
    /// swung round to.
    Vec3 desiredPosition() const;

private:
    void place(const Vec3& position, float dt);
    Vec3 pivot() const;
    Vec3 clearOfWalls(const Vec3& position) const;

    const SceneObject* following_ = nullptr;
    Vec3 pos_{}, vel_{};
    Vec3 lastTarget_{};
    Vec3 targetVel_{};
    float yaw_ = 0;  ///< degrees, the heading the rig follows
    float shake_ = 0;
    float shakeTime_ = 0;
};

}  // namespace hw
