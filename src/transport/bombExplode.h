#pragma once
// A bomb on the road: when the player vehicle touches its trigger volume, a copy of the
// explosion template appears where the bomb was, the blast sound object sounds for
// 0.3 s of game time, and the bomb is gone.
#include "platform/Component.h"
#include "platform/Registry.h"

namespace hw {

class SceneObject;

class bombExplode : public Behaviour {
public:
    TemplateRef bombExp;                ///< explosion effect, copied at each blast
    SceneObject* BlastSound = nullptr;  ///< its activation sounds the blast

    /// How long the blast sound object stays on, seconds of game time.
    static constexpr float kBlastSeconds = 0.3f;

    void onTriggerEnter(SceneObject& other) override;
};

}  // namespace hw
