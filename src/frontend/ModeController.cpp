#include "frontend/ModeController.h"

#include "frontend/PromoLinks.h"
#include "frontend/SceneNames.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "state/PrefKeys.h"
#include "state/VolumeRules.h"

namespace hw::frontend {

void ModeController::start() {
    Runtime& rt = runtime();
    rt.setTimeScale(1);
    if (auto volume = rules::masterVolumeForSound(rt.prefs().getInt(keys::Sound))) rt.setVolume(*volume);
    startSequence("adbtncahnger", adbtncahnger());
}

void ModeController::Modebtn1() {
    runtime().prefs().setInt(keys::mode, 1);
    runtime().loadScene(scenes::LevelSelection);
}

void ModeController::Modebtn2() {
    runtime().prefs().setInt(keys::mode, 2);
    runtime().loadScene(scenes::LevelSelection);
}

void ModeController::backbtn() { runtime().loadScene(scenes::Mainmenu); }

void ModeController::truck1and2() {
    openPromotion(runtime(), Promotion::truck1and2);
    // The carousel stands still from here; the next screen restores the time scale.
    runtime().setTimeScale(0);
}

void ModeController::miniPub() { openPromotion(runtime(), Promotion::miniPub); }

void ModeController::carparking() { openPromotion(runtime(), Promotion::carparking); }

// Waits count game time, so the carousel stands still while the time scale is 0.
Sequence ModeController::adbtncahnger() {
    co_await wait(3.0f);  // the icons show as authored until then
    busicon->setActive(true);
    armytruckad->setActive(false);
    minipubad->setActive(false);
    co_await wait(3.0f);
    busicon->setActive(false);
    armytruckad->setActive(true);
    minipubad->setActive(false);
    co_await wait(3.0f);
    busicon->setActive(false);
    armytruckad->setActive(false);
    minipubad->setActive(true);
    // The next round opens with its own 3 s wait, so the third icon gets its 3 s too.
    startSequence("adbtncahnger", adbtncahnger());
}

HW_REGISTER(ModeController, "ModeController") {
    c.field("armytruckad", &ModeController::armytruckad)
        .field("busicon", &ModeController::busicon)
        .field("minipubad", &ModeController::minipubad)
        .op("Modebtn1", &ModeController::Modebtn1)
        .op("Modebtn2", &ModeController::Modebtn2)
        .op("backbtn", &ModeController::backbtn)
        .op("truck1and2", &ModeController::truck1and2)
        .op("miniPub", &ModeController::miniPub)
        .op("carparking", &ModeController::carparking);
}

}  // namespace hw::frontend
