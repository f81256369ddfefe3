#pragma once
// On the computer-driven bus's trigger: at its end point (a collider tagged "complete")
// the bus's rigid body becomes kinematic, so it stops dead where it is.
#include "platform/Component.h"

namespace hw {

class SceneObject;

class AIBus : public Behaviour {
public:
    /// The computer-driven bus (it has a rigid body).
    SceneObject* BusAI = nullptr;

    void onTriggerEnter(SceneObject& other) override;
};

}  // namespace hw
