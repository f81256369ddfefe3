#include "frontend/LoadingBar.h"

#include "frontend/SceneNames.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/ui/Image.h"
#include "state/PrefKeys.h"

namespace hw::frontend {

// A held background load stops at exactly this progress until activation is allowed.
constexpr float kLoadedAndHeld = 0.9f;

void LoadingBar::start() { startSequence("loadLevel", loadLevel()); }

Sequence LoadingBar::loadLevel() {
    co_await wait(0.1f);
    Runtime& rt = runtime();
    const int mode = rt.prefs().getInt(keys::mode);
    if (mode == 1) async = rt.loadSceneAsync(scenes::GamePlay);
    if (mode == 2) async = rt.loadSceneAsync(scenes::ParkingScene);
    // Any other mode loads nothing: the bar keeps its authored fill and the screen stays.
    if (async) async->setAllowSceneActivation(false);
}

void LoadingBar::update() {
    if (!async) return;
    LoadBar->fillAmount = async->progress();
    if (LoadBar->fillAmount == kLoadedAndHeld) async->setAllowSceneActivation(true);
}

HW_REGISTER(LoadingBar, "LoadingBar") { c.field("LoadBar", &LoadingBar::LoadBar); }

}  // namespace hw::frontend
