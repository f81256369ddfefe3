#pragma once
// Tyres squealing under a vehicle braked or steered hard at speed. Reads the vehicle
// controller on its own object each frame and plays the looping `squeal` source, its
// volume following how hard the tyres are worked (quick to rise, a little slower to
// fade), stopping it when they are quiet again or no wheel touches the ground.
#include "platform/Component.h"

namespace hw {

class AudioSource;
class VehicleController;

class TyreSqueal : public Component {
public:
    AudioSource* squeal = nullptr;  ///< a looping source of the squeal clip
    float brakeFrom = 0.5f;         ///< brake input above which braking can squeal
    float brakeSpeed = 6;           ///< m/s from which braking squeals
    float steerFrom = 0.6f;         ///< steering input above which turning can squeal
    float steerSpeed = 10;          ///< m/s from which hard turns squeal
    float volume = 0.8f;            ///< loudness at full squeal

    /// How hard the tyres are worked, 0..1, for these inputs at `speed` m/s.
    float intensity(float speed, float brake, float steer) const;
    /// The volume the squeal is heading for or at, 0..1 (before the source's group level).
    float level() const { return level_; }

    void start() override;
    void update() override;
    void onDisable() override;

private:
    VehicleController* controller_ = nullptr;
    float level_ = 0;
};

}  // namespace hw
