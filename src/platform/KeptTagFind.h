#pragma once
// A component's own look-up of the first findable object with a tag (Scene::findWithTag),
// kept until the scene's structure changes. Creating, activating, deactivating, retagging
// and marking objects for destruction all move the structure version, and nothing else
// changes what the look-up finds, so the kept answer is the scene's answer. Components
// that ask every frame (roadside wheels, pedestrians, the arrow) skip the look-up itself.
#include <cstdint>
#include <string_view>

#include "platform/Scene.h"

namespace hw {

class KeptTagFind {
public:
    SceneObject* in(const Scene& scene, std::string_view tag) {
        if (scene_ != &scene || version_ != scene.structureVersion()) {
            found_ = scene.findWithTag(tag);
            scene_ = &scene;
            version_ = scene.structureVersion();
        }
        return found_;
    }

private:
    const Scene* scene_ = nullptr;
    std::uint64_t version_ = 0;
    SceneObject* found_ = nullptr;
};

}  // namespace hw
