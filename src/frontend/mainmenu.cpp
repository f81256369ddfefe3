/*
 * Runs the main menu's buttons, its two dialogs and the sound switch. onEnable brings volume and
 * switch buttons in line with the stored sound value, and musicOnn and musicOfff change store,
 * buttons and volume together so the three stay in step. Opening either dialog shows a rectangular
 * banner at the bottom left; leaving it by no or settingclose shows an interstitial and hides that
 * banner. Except for musicOfff, the operations play the click first.
 */
#include "frontend/mainmenu.h"

#include "frontend/OutboundLinks.h"
#include "frontend/SceneNames.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/audio/AudioSource.h"
#include "state/PrefKeys.h"
#include "state/VolumeRules.h"

namespace hw::frontend {

void mainmenu::onEnable() {
    Runtime& rt = runtime();
    rt.setTimeScale(rules::timeScaleAtSceneStart(rt.timeScale(), rules::TimeScaleRestore::WhenZero));
    const int sound = rt.prefs().getInt(keys::Sound);
    // With no volume for the stored value, both the volume and the buttons stay as they are.
    if (auto volume = rules::masterVolumeForSound(sound)) {
        rt.setVolume(*volume);
        // The switch offers the opposite of what is on.
        musicoff->setActive(sound == 1);
        musicon->setActive(sound == 0);
    }
}

void mainmenu::start() {
    runtime().os().keepAwake(true);
    // Clears the corner where the splash screen put its banner.
    runtime().ads().hideBanner(AdCorner::BottomLeft);
}

void mainmenu::update() {
    // The back key takes the quit button's path, so it opens the exit dialog and does not end the
    // game; that happens in yes.
    if (runtime().input().keyDown(Key::Escape)) quit();
}

void mainmenu::click() { btnAudSource->play(); }

void mainmenu::Play() {
    click();
    runtime().ads().showInterstitial();
    runtime().loadScene(scenes::ModeScene);
}

void mainmenu::VehSel() {
    click();
    runtime().loadScene(scenes::ModeScene);
}

void mainmenu::more() {
    click();
    runtime().os().openUrl("");  // the button has no destination
}

void mainmenu::rate() {
    click();
    // The package id is asked of the operating system layer, so the link follows the id it
    // reports.
    runtime().os().openUrl(ownStorePageUrl(runtime().settings(), runtime().os().packageId()));
}

void mainmenu::privacy() {
    click();
    runtime().os().openUrl(privacyPageUrl(runtime().settings()));
}

void mainmenu::quit() {
    click();
    exitDia->setActive(true);
    runtime().ads().showRectBanner(AdCorner::BottomLeft);
}

void mainmenu::yes() {
    click();
    runtime().os().quit();
}

void mainmenu::no() {
    click();
    exitDia->setActive(false);
    runtime().ads().showInterstitial();
    runtime().ads().hideBanner(AdCorner::BottomLeft);
}

void mainmenu::settings() {
    click();
    settingsDia->setActive(true);
    runtime().ads().showRectBanner(AdCorner::BottomLeft);
}

void mainmenu::musicOnn() {
    click();
    // Stored so that onEnable finds the same state when the menu opens again.
    runtime().prefs().setInt(keys::Sound, 1);
    musicoff->setActive(true);
    musicon->setActive(false);
    runtime().setVolume(1);
}

void mainmenu::musicOfff() {
    // Turning music off plays no click.
    runtime().prefs().setInt(keys::Sound, 0);
    musicoff->setActive(false);
    musicon->setActive(true);
    runtime().setVolume(0);
}

void mainmenu::settingclose() {
    click();
    settingsDia->setActive(false);
    runtime().ads().showInterstitial();
    runtime().ads().hideBanner(AdCorner::BottomLeft);
}

HW_REGISTER(mainmenu, "mainmenu") {
    c.field("settingsDia", &mainmenu::settingsDia)
        .field("musicoff", &mainmenu::musicoff)
        .field("musicon", &mainmenu::musicon)
        .field("exitDia", &mainmenu::exitDia)
        .field("btnAudSource", &mainmenu::btnAudSource)
        .op("Play", &mainmenu::Play)
        .op("VehSel", &mainmenu::VehSel)
        .op("more", &mainmenu::more)
        .op("rate", &mainmenu::rate)
        .op("privacy", &mainmenu::privacy)
        .op("quit", &mainmenu::quit)
        .op("yes", &mainmenu::yes)
        .op("no", &mainmenu::no)
        .op("settings", &mainmenu::settings)
        .op("musicOnn", &mainmenu::musicOnn)
        .op("musicOfff", &mainmenu::musicOfff)
        .op("settingclose", &mainmenu::settingclose);
}

}  // namespace hw::frontend
