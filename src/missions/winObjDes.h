#pragma once
// A trigger that only logs "trigggere" when the player vehicle (tag "Player") enters.
#include "platform/Component.h"

namespace hw {

class SceneObject;

class winObjDes : public Behaviour {
public:
    void onTriggerEnter(SceneObject& other) override;
};

}  // namespace hw
