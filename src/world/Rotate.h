#pragma once
// Turns its object slowly about the world vertical axis, 5 degrees per second of game
// time (anticlockwise seen from above), keeping its other two world angles.
#include "platform/Component.h"
#include "platform/Math.h"

namespace hw {

class Rotate : public Behaviour {
public:
    static constexpr float kDegreesPerSecond = -5.0f;

    /// World Euler angles, taken from the object when the scene starts, then turned.
    Vec3 angle{};

    void start() override;
    void update() override;
};

}  // namespace hw
