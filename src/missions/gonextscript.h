#pragma once
// The switch of a two-part level: when the player vehicle (tag "Player") enters, the
// second part and a panel appear and the vehicle is held (kinematic); 2 s of game time
// later (delayinsecondpart) the vehicle is released and the first part and the panel go.
#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace hw {

class gonextscript : public Behaviour {
public:
    static constexpr float kHoldSeconds = 2.0f;

    /// The second part of the level, inactive until the switch.
    SceneObject* partsecond = nullptr;
    /// The first part, deactivated at the end of the switch.
    SceneObject* parnet = nullptr;
    /// The panel shown during the switch.
    SceneObject* parkingpannel = nullptr;

    void onTriggerEnter(SceneObject& other) override;
    /// The delayed release, 2 s after the contact.
    void delayinsecondpart();

    /// The vehicle held by the last switch, or nullptr once it is gone from the scene.
    SceneObject* playerobject() const;

private:
    void setHeld(SceneObject& vehicle, bool held);
    void setActive(SceneObject* part, bool active, const char* field);

    // By id, not pointer: the vehicle may be destroyed during the 2 s.
    ObjectId playerobject_ = 0;
};

}  // namespace hw
