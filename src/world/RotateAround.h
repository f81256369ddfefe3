#pragma once
// Orbits its object about a target on the world vertical axis, `speed` degrees per second
// of game time, at every physics step, and keeps it facing the target.
#include "platform/Component.h"
#include "platform/Math.h"

namespace hw {

class SceneObject;

class RotateAround : public Behaviour {
public:
    /// This physics step's turn about the world vertical axis (recomputed every step).
    Quat axis{};
    /// Degrees per second of game time.
    float speed = 5.0f;
    /// The pivot of the orbit and the point the object faces.
    SceneObject* targetTransform = nullptr;

    void fixedUpdate() override;

    /// pivot + angle applied to (point - pivot).
    static Vec3 RotatePointAroundPivot(const Vec3& point, const Vec3& pivot, const Quat& angle);
};

}  // namespace hw
