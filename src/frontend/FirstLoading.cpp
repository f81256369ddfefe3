/*
 * Sets the time scale to 1 first, because the sequence's wait counts game time, then opens the
 * splash scene.
 */
#include "frontend/FirstLoading.h"

#include "frontend/SceneNames.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"

namespace hw::frontend {

void FirstLoading::start() {
    runtime().setTimeScale(1);
    startSequence("loading", loading());
}

Sequence FirstLoading::loading() {
    co_await wait(2.0f);
    runtime().loadScene(scenes::splash);
}

HW_REGISTER(FirstLoading, "FirstLoading") {}

}  // namespace hw::frontend
