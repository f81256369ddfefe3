#pragma once
// A checked description to live objects: creates every object and component, sets the
// fields with references resolved within the objects just made, then applies the
// active and enabled flags. No entry point runs; the caller activates what was built.
#include <vector>

#include "platform/scene/SceneDesc.h"

namespace hw {

class Scene;
class SceneObject;

/// Builds `desc` into `scene`, its top-level objects under `parent` (or at the root).
/// Returns the objects made, in the order of desc.objects.
std::vector<SceneObject*> buildObjects(const SceneDesc& desc, Scene& scene, SceneObject* parent);

}  // namespace hw
