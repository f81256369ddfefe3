#pragma once
// A water volume: when the player vehicle enters it, the water object is switched on.
// The level goes on; what the water object shows is authored content.
#include "platform/Component.h"

namespace hw {

class SceneObject;

class WaterFail : public Behaviour {
public:
    SceneObject* waterDrop = nullptr;  ///< switched on when the vehicle enters the water

    void onTriggerEnter(SceneObject& other) override;
};

}  // namespace hw
