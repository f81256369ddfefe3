#pragma once
// Small switches over authored references. A reference or array entry the scene left
// out is an authoring fault; these make it a no-op instead of a crash.
#include <cstddef>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"

namespace hw::switches {

/// Entry `index` of an authored array, or nullptr past its end.
inline SceneObject* entry(const std::vector<SceneObject*>& objects, std::size_t index) {
    return index < objects.size() ? objects[index] : nullptr;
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
