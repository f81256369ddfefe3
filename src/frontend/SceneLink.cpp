/*
 * Loads the scene named in the registered `scene` field when the `open` operation is called.
 */
#include "frontend/SceneLink.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"

namespace hw::frontend {

void SceneLink::open() { runtime().loadScene(scene); }

HW_REGISTER(SceneLink, "SceneLink") {
    c.field("scene", &SceneLink::scene).op("open", &SceneLink::open);
}

}  // namespace hw::frontend
