#pragma once
// On a walking character: keeps a door animation playing while the character's path
// walker (on the same object) is enabled. Each frame it starts AnimPlay, which checks
// the walker one frame later and, if it is enabled, plays the door's default clip.
#include "platform/Component.h"

namespace hw {

class ClipAnimation;

class doorlvl2ndAnim : public Behaviour {
public:
    /// The door's clip animation.
    ClipAnimation* DOAnim = nullptr;

    void update() override;

private:
    Sequence AnimPlay();
    bool faultLogged_ = false;
};

}  // namespace hw
