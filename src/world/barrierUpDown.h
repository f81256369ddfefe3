#pragma once
// A barrier or signal that rises (or switches) while the player vehicle is inside its
// trigger volume: the bool parameter "signalon" of the state-machine animation on its own
// object is true from the vehicle's entry to its exit. Other bodies change nothing.
#include "platform/Component.h"

namespace hw {

class barrierUpDown : public Behaviour {
public:
    void onTriggerEnter(SceneObject& other) override;
    void onTriggerExit(SceneObject& other) override;

private:
    void signal(bool on);
};

}  // namespace hw
