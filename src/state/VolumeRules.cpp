/*
 * Works out the volume and time scale for a starting screen.
 */
#include "state/VolumeRules.h"

namespace hw::rules {

std::optional<float> masterVolumeForSound(int sound) {
    if (sound == 0) return 0.0f;
    if (sound == 1) return 1.0f;
    return std::nullopt;
}

// Under WhenZero, 0.5 stays 0.5 and 0 becomes 1.
float timeScaleAtSceneStart(float current, TimeScaleRestore how) {
    if (how == TimeScaleRestore::Always || current == 0.0f) return 1.0f;
    return current;
}

}  // namespace hw::rules
