#pragma once
// A component's own look-up of a component on an object (SceneObject::get), kept until
// the scene's structure changes. Components are only added (which moves the structure
// version) and go only with their object (so does a destroy mark), so while the version
// holds the kept answer is the object's answer. Runners, pedestrians and drawn wheels
// look up their body, walker or wheel every frame.
#include <cstdint>

#include "platform/Scene.h"

namespace hw {

template <class T> class KeptComponent {
public:
    T* on(const SceneObject& object) {
        const std::uint64_t version = object.scene().structureVersion();
        if (object_ != &object || version_ != version) {
            found_ = object.get<T>();
            object_ = &object;
            version_ = version;
        }
        return found_;
    }

private:
    const SceneObject* object_ = nullptr;
    std::uint64_t version_ = 0;
    T* found_ = nullptr;
};

}  // namespace hw
