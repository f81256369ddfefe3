#pragma once
// Every contact with an object tagged "faid" places one more copy of the first-aid box
// template at the world pose of `InsBox` (at the scene's top level). Nothing limits how
// many copies stand there.
#include "platform/Component.h"
#include "platform/Registry.h"

namespace hw {

class SceneObject;

class firstAID : public Behaviour {
public:
    /// The first-aid box to copy.
    TemplateRef firstAidBox;
    /// Where each copy is placed (position and rotation).
    SceneObject* InsBox = nullptr;

    void onTriggerEnter(SceneObject& other) override;
};

}  // namespace hw
