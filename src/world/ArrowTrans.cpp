/*
 * Looks for a goal afresh each frame and turns the object towards it; with no goal the rotation is
 * left untouched.
 */
#include "world/ArrowTrans.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace hw {

SceneObject* ArrowTrans::goal() const {
    const char* const tags[] = {"win", "dooropen", "doorclose"};
    // Tag order is priority, and each goals_ entry serves one tag only.
    for (int i = 0; i < 3; ++i)
        if (SceneObject* g = goals_[i].in(runtime().scene(), tags[i])) return g;
    return nullptr;
}

void ArrowTrans::update() {
    if (SceneObject* g = goal()) object().lookAt(g->position());
}

HW_REGISTER(ArrowTrans, "ArrowTrans") {}

}  // namespace hw
