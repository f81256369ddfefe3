#pragma once
// Small switches over authored references. A reference or array entry the scene left
// out is an authoring fault; these make it a no-op instead of a crash.
#include <cstddef>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"

namespace hw::switches {

/// Entry `index` of an authored array (of objects or components), or nullptr past its end.
template <class T> T* entry(const std::vector<T*>& entries, std::size_t index) {
    return index < entries.size() ? entries[index] : nullptr;
}

inline void setActive(SceneObject* object, bool active) {
    if (object) object->setActive(active);
}

/// Enables or disables the first component of class T on `object`.
template <class T> void setEnabled(SceneObject* object, bool enabled) {
    if (!object) return;
    if (T* component = object->get<T>()) component->setEnabled(enabled);
}

inline void play(AudioSource* source) {
    if (source) source->play();
}

inline void stop(AudioSource* source) {
    if (source) source->stop();
}

}  // namespace hw::switches
