#pragma once
// Gives a vehicle its own engine note: when the vehicle becomes active it sets the clip
// of the engine source (the one the level's pitch rule drives) to this vehicle kind's
// loop, restarting it when it was playing, so a bus, a truck and a car each sound like
// themselves through the one engine source.
#include <string>

#include "platform/Component.h"

namespace hw {

class AudioSource;

class EngineSound : public Component {
public:
    AudioSource* engineSound = nullptr;  ///< the engine source the pitch rule drives
    std::string clip;                    ///< this vehicle's engine loop

    void onEnable() override;
};

}  // namespace hw
