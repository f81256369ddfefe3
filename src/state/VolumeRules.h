#pragma once
// What a screen does to the process-wide master volume and time scale when it starts.
// Pure functions: the caller reads the current values, applies the result.
#include <optional>

namespace hw::rules {

/// The master volume a screen sets from the stored "Sound" value when it starts:
/// 0 gives volume 0, 1 gives volume 1, any other value leaves the volume as it is.
std::optional<float> masterVolumeForSound(int sound);

/// How a screen restores the global time scale when it starts.
enum class TimeScaleRestore {
    Always,    // set it to 1 whatever it was
    WhenZero,  // set it to 1 only when it is 0, else leave it
};

/// The time scale after a screen's start, given the time scale before it.
float timeScaleAtSceneStart(float current, TimeScaleRestore how);

}  // namespace hw::rules
