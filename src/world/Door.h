#pragma once
// A proximity door: its clip animation (on the same object) plays forward from the start
// when the player vehicle enters the door's trigger volume, and backwards when it leaves,
// from wherever the door is, or from fully open when the opening had finished.
#include <string>

#include "platform/Component.h"

namespace hw {

class ClipAnimation;
class SceneObject;

class Door : public Behaviour {
public:
    /// The clip animation on this object (found when the scene starts).
    ClipAnimation* anim = nullptr;
    /// Playback speed of the door clip; closing plays it at minus this.
    float AnimSpeed = 1.0f;
    /// The name of `anim`'s default clip (found when the scene starts).
    std::string _animName;

    void start() override;
    void onTriggerEnter(SceneObject& other) override;
    void onTriggerExit(SceneObject& other) override;
};

}  // namespace hw
