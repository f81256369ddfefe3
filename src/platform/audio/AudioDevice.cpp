#include "platform/audio/AudioDevice.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"

namespace hw {

void AudioDevice::attach(AudioSource& source) { sources_.push_back(&source); }

void AudioDevice::detach(AudioSource& source) {
    auto it = std::find(sources_.begin(), sources_.end(), &source);
    if (it == sources_.end()) return;
    sourceDetached(source);
    *it = sources_.back();
    sources_.pop_back();
}

float AudioDevice::listenerGain() const { return std::clamp(masterVolume_, 0.0f, 1.0f) * levels_.masterGain(); }

float AudioDevice::sourceGain(const AudioSource& source) const {
    return std::clamp(source.volume, 0.0f, 1.0f) * levels_.gain(source.audioGroup());
}

}  // namespace hw
