#include "frontend/LoadingBar.h"

#include "frontend/SceneNames.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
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
    if (async->failed()) {
        // The runtime has logged which file and why; the player hears it here.
        if (!failureShown_) {
            failureShown_ = true;
            if (Caption) Caption->text = kCannotLoad;
            runtime().log().line("loading panel: " + async->sceneName() + " could not be loaded, back to the levels");
            startSequence("backToLevels", backToLevels());
        }
        return;
    }
    LoadBar->fillAmount = async->progress();
    if (LoadBar->fillAmount == kLoadedAndHeld) async->setAllowSceneActivation(true);
}

Sequence LoadingBar::backToLevels() {
    co_await wait(kCannotLoadSeconds);
    runtime().loadScene(scenes::LevelSelection);
}

HW_REGISTER(LoadingBar, "LoadingBar") {
    c.field("LoadBar", &LoadingBar::LoadBar).field("Caption", &LoadingBar::Caption);
}

}  // namespace hw::frontend
