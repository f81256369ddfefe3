#include "platform/audio/AudioDevice.h"

#include <algorithm>

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/audio/AudioSource.h"

namespace hw {

void AudioDevice::attach(AudioSource& source) { sources_.push_back(&source); }

void AudioDevice::sceneLoaded(const Scene& scene, Log& log) {
    const ClassInfo* sourceClass = Registry::instance().find(typeid(AudioSource));
    if (!sourceClass) return;
    // Only the sources in a switched-on part of the scene, their own object on or off (a
    // switched-on part turns such a sound on as it plays). A scene may hold parts it never
    // switches on (the levels not being played); their sources read their clips when they
    // first play.
    for (const Component* c : scene.componentsOf(*sourceClass)) {
        const SceneObject* parent = c->object().parent();
        if (!parent || parent->activeInHierarchy()) clips_.find(static_cast<const AudioSource*>(c)->clip, log);
    }
}

void AudioDevice::detach(AudioSource& source) {
    auto it = std::find(sources_.begin(), sources_.end(), &source);
    if (it == sources_.end()) return;
    sourceDetached(source);
    *it = sources_.back();
    sources_.pop_back();
}

void AudioDevice::sceneEnding() {
    carried_.clear();
    handingOn_ = true;
    for (const AudioSource* s : sources_)
        if (s->carryOver && s->clipInProgress() && !s->isPaused() && s->isActiveAndEnabled())
            carried_.push_back({s->clip, s->time(), s});
}

bool AudioDevice::handedOn(const AudioSource& source) const {
    if (!handingOn_) return false;
    for (const Carried& c : carried_)
        if (c.from == &source) return true;
    return false;
}

std::optional<double> AudioDevice::takeCarried(const std::string& clip) {
    for (auto it = carried_.begin(); it != carried_.end(); ++it)
        if (it->clip == clip) {
            const double at = it->position;
            carried_.erase(it);
            return at;
        }
    return std::nullopt;
}

float AudioDevice::listenerGain() const { return std::clamp(masterVolume_, 0.0f, 1.0f) * levels_.masterGain(); }

float AudioDevice::sourceGain(const AudioSource& source) const {
    return std::clamp(source.volume, 0.0f, 1.0f) * levels_.gain(source.audioGroup());
}

float AudioDevice::audibleGain(const AudioSource& source) const {
    const float gain = sourceGain(source);
    if (!source.spatial || !source.attached()) return gain;
    if (!listener_.placed) return 0;
    return gain * distanceGain(distance(source.object().position(), listener_.position), source.minDistance,
                               source.maxDistance);
}

void AudioDevice::placeListener(Scene& scene) {
    for (const AudioSource* s : sources_)
        if (s->spatial && s->isActiveAndEnabled()) {
            // Which camera is active changes only with the scene's structure (objects on
            // or off, components enabled or disabled): look it up again only then.
            const std::pair key{scene.runtime().sceneLoadCount(), scene.structureVersion()};
            if (key != cameraKey_) {
                camera_ = activeCamera(scene);
                cameraKey_ = key;
            }
            listener_ = listenerAt(camera_);
            return;
        }
}

}  // namespace hw
