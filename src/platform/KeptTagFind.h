#pragma once
// A component's own look-up of the first findable object with a tag (Scene::findWithTag),
// kept until the scene's structure changes. Creating, activating, deactivating, retagging
// and marking objects for destruction all move the structure version, and nothing else
// changes what the look-up finds, so the kept answer is the scene's answer. Components
// that ask every frame (roadside wheels, pedestrians, the arrow) skip the look-up itself.
// The answer is kept for the scene, not for the tag: keep one per tag asked.
#include <string_view>

#include "platform/KeptLookup.h"
#include "platform/Scene.h"

namespace hw {

class KeptTagFind {
public:
    SceneObject* in(const Scene& scene, std::string_view tag) {
        return kept_.get(scene, scene.structureVersion(), [&] { return scene.findWithTag(tag); });
    }

private:
    KeptLookup<Scene, SceneObject> kept_;
};

}  // namespace hw
