#pragma once
// Keeps objects shown and hidden together with another one: every frame each of
// `mirrors` takes the own active flag of `source`. Lets one set of objects (the pages of
// one panel) drive copies elsewhere in the scene (the same pages of another panel).
// Changes reach the mirrors in the next frame's per-frame entries.
#include <vector>

#include "platform/Component.h"

namespace hw {

class SceneObject;

class ActiveMirror : public Component {
public:
    SceneObject* source = nullptr;
    std::vector<SceneObject*> mirrors;

    void update() override;
};

}  // namespace hw
