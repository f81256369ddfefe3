/*
 * Sets up the level screen for the mode stored in the preferences and then answers its buttons. On
 * start, showPanel opens that mode's panel and hides lock images according to the mode's own
 * unlock count. The paging methods keep navBtnCount and the active entry of Level in step, while
 * Levels and ModetwoLevels both go through chooseLevel, which records the choice and then
 * activates the loading panel.
 */
#include "frontend/LevelSelection.h"

#include "frontend/SceneNames.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/Tweens.h"
#include "platform/audio/AudioSource.h"
#include "state/PrefKeys.h"
#include "state/ProgressRules.h"
#include "state/VolumeRules.h"

namespace hw::frontend {

void LevelSelection::start() {
    Runtime& rt = runtime();
    rt.ads().hideBanner(AdCorner::BottomLeft);
    const int mode = rt.prefs().getInt(keys::mode);
    // Any other stored mode opens neither panel, but the rest of start still runs.
    if (mode == 1) showPanel(modeone_level, keys::LevelOpens, LockImages, LevelBtns);
    if (mode == 2) showPanel(modetwo_level, keys::LevelOpensmodetwo, ModetwoLockImages, ModetwoLevelBtns);
    rt.setTimeScale(rules::timeScaleAtSceneStart(rt.timeScale(), rules::TimeScaleRestore::WhenZero));
    // The rule may give no volume, and then the current one is left alone.
    if (auto volume = rules::masterVolumeForSound(rt.prefs().getInt(keys::Sound))) rt.setVolume(*volume);
    rt.log().line("star NAV: " + std::to_string(navBtnCount));
}

void LevelSelection::showPanel(SceneObject* panel, std::string_view unlockKey,
                               const std::vector<SceneObject*>& locks, const std::vector<SceneObject*>& buttons) {
    Runtime& rt = runtime();
    panel->setActive(true);
    // A first visit finds 0 and stores 1, so the count below is never worked out from 0.
    if (rt.prefs().getInt(unlockKey) == 0) rt.prefs().setInt(unlockKey, 1);
    // At most ten locks go, so a stored 11 (level 10 won) hides the same ten as 10.
    const int hidden = rules::hiddenLockCount(rt.prefs().getInt(unlockKey));
    // Two limits apply: hidden for this call, and check, a member that is not reset here, for the
    // total. With check at 0 and hidden at 3, entries 0 to 2 go and check ends at 3; with check at
    // 8, only entries 0 and 1 go before it reaches 10.
    for (int i = 0; i < hidden && check <= 9; ++i) {
        // A list shorter than the count ends the loop instead of being read past its end.
        if (static_cast<std::size_t>(i) >= locks.size()) break;
        locks[static_cast<std::size_t>(i)]->setActive(false);
        ++check;
    }
    for (SceneObject* button : buttons) rt.tweens().scale(*button, {0.8f, 0.8f, 0}, 3.0f);
}

void LevelSelection::NextButtonClick() {
    audioClick->play();
    // Only page 0 gets past this test, so the increment below gives 1 at most and the index stays
    // within the two pages.
    if (navBtnCount > 0) {  // the second page is the last one
        btnNxt->setActive(false);
        return;
    }
    Log& log = runtime().log();
    log.line("next NAV: " + std::to_string(navBtnCount));
    btnPre->setActive(true);
    btnNxt->setActive(true);
    ++navBtnCount;
    Level[static_cast<std::size_t>(navBtnCount)]->setActive(true);
    log.line("next >0 NAV: " + std::to_string(navBtnCount));
    // Coming from page 0, navBtnCount is now 1: Level[1] was switched on above and Level[0] goes
    // off here.
    Level[static_cast<std::size_t>(navBtnCount - 1)]->setActive(false);
}

void LevelSelection::PreviousButtonClick() {
    audioClick->play();
    // Stops the count from going below 0, which the cast to size_t would turn into a huge index.
    if (navBtnCount <= 0) {  // the first page is the first one
        btnPre->setActive(false);
        return;
    }
    Log& log = runtime().log();
    log.line("pre NAV: " + std::to_string(navBtnCount));
    btnPre->setActive(true);
    btnNxt->setActive(true);
    --navBtnCount;
    Level[static_cast<std::size_t>(navBtnCount)]->setActive(true);
    log.line("pre <1 NAV: " + std::to_string(navBtnCount));
    // Coming from page 1, navBtnCount is now 0, so Level[0] is on and Level[1] goes off.
    Level[static_cast<std::size_t>(navBtnCount + 1)]->setActive(false);
}

void LevelSelection::buttonSounds() {
    audioClick->play();
    audioButton->playOneShot(buttonSound);
}

void LevelSelection::Backbtn() {
    buttonSounds();
    runtime().loadScene(scenes::ModeScene);
}

// Each mode keeps its last choice under its own key, while LevelNo is shared by both.
void LevelSelection::Levels(int num) { chooseLevel(num, keys::CurrentLevels); }

void LevelSelection::ModetwoLevels(int num) { chooseLevel(num, keys::ModetwoCurrentLevels); }

// Locked levels are kept from being chosen by their lock images, not here.
void LevelSelection::chooseLevel(int num, std::string_view levelKey) {
    Runtime& rt = runtime();
    buttonSounds();
    // LevelNo and the preference are both written before the loading panel is activated, so the
    // choice is in place by the time the panel starts loading a scene.
    LevelNo = num;
    rt.prefs().setInt(levelKey, num);
    Loading->setActive(true);  // its LoadingBar loads the mode's level scene
    rt.ads().showInterstitial();
    rt.ads().showRectBanner(AdCorner::BottomLeft);
}

HW_REGISTER(LevelSelection, "LevelSelection") {
    c.field("LockImages", &LevelSelection::LockImages)
        .field("Level", &LevelSelection::Level)
        .field("LevelBtns", &LevelSelection::LevelBtns)
        .field("ModetwoLevelBtns", &LevelSelection::ModetwoLevelBtns)
        .field("ModetwoLockImages", &LevelSelection::ModetwoLockImages)
        .field("buttonSound", &LevelSelection::buttonSound)
        .field("audioButton", &LevelSelection::audioButton)
        .field("Loading", &LevelSelection::Loading)
        .field("btnPre", &LevelSelection::btnPre)
        .field("btnNxt", &LevelSelection::btnNxt)
        .field("modeone_level", &LevelSelection::modeone_level)
        .field("modetwo_level", &LevelSelection::modetwo_level)
        .field("navBtnCount", &LevelSelection::navBtnCount)
        .field("audioClick", &LevelSelection::audioClick)
        .field("check", &LevelSelection::check)
        .op("NextButtonClick", &LevelSelection::NextButtonClick)
        .op("PreviousButtonClick", &LevelSelection::PreviousButtonClick)
        .op("Backbtn", &LevelSelection::Backbtn)
        .op("Levels", &LevelSelection::Levels)
        .op("ModetwoLevels", &LevelSelection::ModetwoLevels);
}

}  // namespace hw::frontend
