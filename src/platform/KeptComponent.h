#pragma once
// A component's own look-up of a component on an object (SceneObject::get), kept until
// the scene's structure changes. Components are only added (which moves the structure
// version) and go only with their object (so does a destroy mark), so while the version
// holds the kept answer is the object's answer. Runners, pedestrians and drawn wheels
// look up their body, walker or wheel every frame.
#include "platform/KeptLookup.h"
#include "platform/Scene.h"

namespace hw {

template <class T> class KeptComponent {
public:
    T* on(const SceneObject& object) {
        return kept_.get(object, object.scene().structureVersion(), [&] { return object.get<T>(); });
    }

private:
    KeptLookup<SceneObject, T> kept_;
};

}  // namespace hw
