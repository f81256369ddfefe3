#include "platform/ui/PointerGrab.h"

#include "platform/SceneObject.h"
#include "platform/ui/UiLayout.h"

namespace hw {

bool PointerGrab::update(const PointerState& p, const SceneObject& owner) {
    if (p.pressed && !held_) {
        for (const SceneObject* o = pointerTarget(owner.scene(), p.pressX, p.pressY); o; o = o->parent())
            if (o == &owner) {
                held_ = true;
                startX_ = p.pressX;
                startY_ = p.pressY;
                break;
            }
    }
    if (!p.held) held_ = false;  // released (a tap within one frame too)
    return held_;
}

}  // namespace hw
