#pragma once
// A trigger left in the scenes with no effect on play: while something tagged "dooclose"
// stays in its volume it logs "win********" and asks for a delayed call of an operation
// (adloadingOn) that no component has, so nothing follows.
#include "platform/Component.h"

namespace hw {

class SceneObject;

class DoorClose : public Behaviour {
public:
    /// Authored; nothing reads it.
    SceneObject* btnDC = nullptr;

    void onTriggerStay(SceneObject& other) override;
};

}  // namespace hw
