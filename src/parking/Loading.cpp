/*
 * Starts one sequence at scene start, which waits 4 seconds and then loads the scene that
 * frontend::scenes::Menu names.
 */
#include "parking/Loading.h"

#include "frontend/SceneNames.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"

namespace hw::parking {

void Loading::start() { startSequence("MainMenu", MainMenu()); }

Sequence Loading::MainMenu() {
    co_await wait(4.0f);
    runtime().loadScene(frontend::scenes::Menu);
}

HW_REGISTER(Loading, "Loading") {}

}  // namespace hw::parking
