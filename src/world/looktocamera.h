#pragma once
// A billboard: every frame its object turns to face a camera object (world up as up).
#include "platform/Component.h"

namespace hw {

class SceneObject;

class looktocamera : public Behaviour {
public:
    /// The camera object to face.
    SceneObject* Cameravhl = nullptr;

    void update() override;
};

}  // namespace hw
