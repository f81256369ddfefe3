#pragma once
// Keeps a camera that is never drawn itself (its Camera disabled) on the view the
// player sees: after every frame's updates the object takes the world pose, field of
// view, clip planes and clear colour of the scene's active camera. A photo taken through
// it pictures what is on screen, whichever camera that is.
#include "platform/Component.h"

namespace hw {

class MatchActiveCamera : public Component {
public:
    void lateUpdate() override;
};

}  // namespace hw
