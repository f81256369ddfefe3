#include "platform/audio/AudioDevice.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"

namespace hw {

float AudioDevice::listenerGain() const { return std::clamp(masterVolume_, 0.0f, 1.0f) * levels_.masterGain(); }

float AudioDevice::sourceGain(const AudioSource& source) const {
    return std::clamp(source.volume, 0.0f, 1.0f) * levels_.gain(source.audioGroup());
}

}  // namespace hw
