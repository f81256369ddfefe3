#pragma once
// A step of a parking level's way, on a trigger volume: when the player's car enters it,
// the trigger removes itself and switches on the next object the level gives it (the
// next marker or stretch of the way). It works once.
#include <vector>

#include "platform/Component.h"

namespace hw {

class SceneObject;

class DOPArking : public Behaviour {
public:
    std::vector<SceneObject*> parkingObj;  ///< entry 0 is switched on when the car arrives

    void onTriggerEnter(SceneObject& other) override;
};

}  // namespace hw
