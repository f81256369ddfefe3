/*
 * Ties a control to the pointer that pressed it. A new press is looked for only while nothing is
 * held; after that the one stored pointer id is followed until it is up.
 */
#include "platform/ui/PointerGrab.h"

#include "platform/SceneObject.h"
#include "platform/ui/UiLayout.h"

namespace hw {

const PointerState* PointerGrab::update(const Input& input, const SceneObject& owner) {
    for (int id = 0; id < Input::kMaxPointers && !held_; ++id) {
        const PointerState& p = input.pointer(id);
        if (!p.pressed) continue;
        // Climbs from the object hit to its ancestors, so a press on a child part grabs the owner.
        for (const SceneObject* o = pointerTarget(owner.scene(), p.pressX, p.pressY); o; o = o->parent())
            if (o == &owner) {
                held_ = true;
                pointer_ = id;
                startX_ = p.pressX;
                startY_ = p.pressY;
                break;
            }
    }
    if (!held_) return nullptr;
    const PointerState& p = input.pointer(pointer_);
    if (!p.held) {  // released (a tap within one frame too)
        held_ = false;
        return nullptr;
    }
    return &p;
}

}  // namespace hw
