#pragma once
// Where the player hears from, and how loud a source placed in the world is there. The
// same numbers drive the audible device and the silent one, so tests see what players hear.
#include "platform/Math.h"

namespace hw {

class Camera;

/// The listener: the pose of the camera the player looks through.
struct AudioListener {
    Vec3 position{};
    Quat rotation{};
    bool placed = false;  ///< false while no camera is active (placed sources are then silent)
};

/// Loudness of a placed source `distance` away: full within `minDistance`, then falling
/// as minDistance / distance, and faded linearly to silence at `maxDistance`.
float distanceGain(float distance, float minDistance, float maxDistance);

/// `world` seen from the listener: x to its right, y up, z ahead.
Vec3 listenerSpace(const AudioListener& listener, const Vec3& world);

/// The listener at `camera` (not placed when there is none).
AudioListener listenerAt(const Camera* camera);

}  // namespace hw
