#pragma once
// On the player vehicle: while it is inside a volume tagged "heli", that volume's first
// child (its sound object) is active.
#include "platform/Component.h"

namespace hw {

class SceneObject;

class heliSound : public Behaviour {
public:
    void onTriggerEnter(SceneObject& other) override;
    void onTriggerExit(SceneObject& other) override;
};

}  // namespace hw
