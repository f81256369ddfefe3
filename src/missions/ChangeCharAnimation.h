#pragma once
// On a character animated by a state machine: at an idle spot (a trigger tagged "idle")
// it sets the state machine's "isIdle" to true. Nothing sets it back.
#include "platform/Component.h"

namespace hw {

class Animator;
class SceneObject;

class ChangeCharAnimation : public Behaviour {
public:
    /// The character's state machine, with a bool parameter "isIdle".
    Animator* transAnimator = nullptr;

    void onTriggerEnter(SceneObject& other) override;
};

}  // namespace hw
