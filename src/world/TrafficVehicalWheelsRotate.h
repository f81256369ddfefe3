#pragma once
// Spins a traffic vehicle's four wheels about their own x axes (the axles) at `speed`
// degrees per second of game time, so moving traffic rolls instead of sliding.
#include "platform/Component.h"
#include "world/EulerTurn.h"

namespace hw {

class SceneObject;

class TrafficVehicalWheelsRotate : public Behaviour {
public:
    SceneObject* frontLeft = nullptr;
    SceneObject* frontRight = nullptr;
    SceneObject* backLeft = nullptr;
    SceneObject* backRight = nullptr;
    float speed = 4000.0f;

    void update() override;

private:
    EulerTurn spin_;
};

}  // namespace hw
