#pragma once
// The loading point of an army truck: a soldier (tag "armyman") entering its trigger
// volume is destroyed — it has been loaded. Anything else is left alone.
#include "platform/Component.h"

namespace hw {

class SceneObject;

class ArmyLoad : public Behaviour {
public:
    void onTriggerEnter(SceneObject& other) override;
};

}  // namespace hw
