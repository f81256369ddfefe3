#include "world/ArrowTrans.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace hw {

SceneObject* ArrowTrans::goal() const {
    for (const char* tag : {"win", "dooropen", "doorclose"})
        if (SceneObject* g = runtime().findWithTag(tag)) return g;
    return nullptr;
}

void ArrowTrans::update() {
    if (SceneObject* g = goal()) object().lookAt(g->position());
}

HW_REGISTER(ArrowTrans, "ArrowTrans") {}

}  // namespace hw
