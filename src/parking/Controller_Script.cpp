/*
 * Runs one parking level from spawn to result. start reads the level number from the preferences
 * and switches on the matching floor, spawn point and objects, and the car. update then watches
 * failfalg and comflag and has FailMethod or CompleteMethod called, which hide the controls and
 * start a timed sequence of ads that ends in a result panel. The button handlers lead on from
 * there, at once or through a similar sequence. Sequences need running game time, so a handler
 * that starts one from a frozen panel first sets the time scale to 1.
 */
#include "parking/Controller_Script.h"

#include <cstdint>
#include <string>

#include "frontend/PromoLinks.h"
#include "frontend/SceneNames.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/MobileControls.h"
#include "state/PrefKeys.h"
#include "state/ProgressRules.h"
#include "state/VolumeRules.h"
#include "transport/SceneSwitches.h"

namespace hw {

using frontend::Promotion;
using switches::entry;
using switches::setActive;

namespace {

// The two control types ChangeControl switches between; steering and leftright store the same
// numbers under keys::ControllType.
constexpr int kTouchButtons = 0;
constexpr int kSteeringWheel = 2;
// Completing this level hides the next button, as no level follows it.
constexpr int kLastLevel = 10;

}  // namespace

// Levels 1 to 9 go through the sets 1, 2, 3 in turn: level 5 gives 2, level 9 gives 3. Level 10
// breaks the cycle by sharing set 3, so a plain modulo would not give the same result. 0 means no
// set, which floorSet turns into nullptr.
int Controller_Script::floorSetOf(int level) {
    switch (level) {
    case 1: case 4: case 7: return 1;
    case 2: case 5: case 8: return 2;
    case 3: case 6: case 9: case 10: return 3;
    default: return 0;
    }
}

// Levels 1, 7 and 8 do without it, as does a number outside 1..10.
bool Controller_Script::usesEnvironment(int level) { return (level >= 2 && level <= 6) || level == 9 || level == 10; }

SceneObject* Controller_Script::floorSet(int level) const {
    switch (floorSetOf(level)) {
    case 1: return floor1;
    case 2: return floor2;
    case 3: return floor3;
    default: return nullptr;
    }
}

// The list is indexed by the level number itself, starting at entry 0, so 11 entries give 10. An
// empty list gives -1.
int Controller_Script::highestLevel() const { return static_cast<int>(all_levles.size()) - 1; }

// --- set-up ------------------------------------------------------------------------------

void Controller_Script::start() {
    Runtime& rt = runtime();
    // A flag raised after the previous level had already ended (a touch sequence that
    // runs on past the goal) must not end this one before it has begun.
    failfalg = false;
    comflag = false;

    const int n = rt.prefs().getInt(keys::ModetwoCurrentLevels);
    rt.setTimeScale(rules::timeScaleAtSceneStart(rt.timeScale(), rules::TimeScaleRestore::Always));
    // The rule may yield no volume for the stored setting; the current volume then stays.
    if (auto volume = rules::masterVolumeForSound(rt.prefs().getInt(keys::Sound))) rt.setVolume(*volume);
    setActive(floorSet(n), true);
    // A stored level outside 0..10 (a damaged store) finds no entry: no spawn, no objects.
    const std::size_t index = n >= 0 ? static_cast<std::size_t>(n) : SIZE_MAX;
    SceneObject* spawn = entry(playerspawnpos, index);
    setActive(spawn, true);
    // Each level uses the first car of the list, which replaces whatever the scene had put in the
    // playercar field.
    playercar = entry(allcars, 0);
    setActive(playercar, true);
    if (leveldisplay) leveldisplay->text = std::to_string(n);
    rt.log().line("ModetwoCurrentLevels" + std::to_string(n));
    // Without a spawn point the car stays where the scene placed it.
    if (playercar && spawn) {
        playercar->setPosition(spawn->position());
        playercar->setRotation(spawn->rotation());
    }
    if (usesEnvironment(n)) setActive(parkenvironment, true);
    setActive(entry(all_levles, index), true);
    // DelayN shows this banner over the loading panel before it loads the parking scene, so it is
    // taken down once the level is set up.
    rt.ads().hideBanner(AdCorner::BottomLeft);
}

// --- the flag check ----------------------------------------------------------------------

void Controller_Script::update() {
    // flagtrueonce is the latch that gives a level a single result: the first flag seen clears it,
    // and no method here sets it again. Failure is tested first, so with both flags raised in the
    // same frame the level is lost and comflag stays raised until the next start clears it.
    if (failfalg && flagtrueonce) {
        flagtrueonce = false;
        failfalg = false;
        invoke("FailMethod", 0.0f);
    }
    if (comflag && flagtrueonce) {
        flagtrueonce = false;
        comflag = false;
        // The view changes at once but the result is held back: the win panel comes about 5 s
        // after the flag, 4 s from this delay and two half-second waits in DelayC.
        setActive(allcameras, false);
        setActive(cameraobject, true);
        invoke("CompleteMethod", 4.0f);
    }
}

void Controller_Script::CompleteMethod() {
    Preferences& prefs = runtime().prefs();
    setActive(allcontrollbtnspannel, false);
    const int current = prefs.getInt(keys::ModetwoCurrentLevels);
    const int opens = prefs.getInt(keys::LevelOpensmodetwo);
    const int unlocked = rules::modeTwoLevelOpensAfterCompletion(opens, current, static_cast<int>(all_levles.size()));
    // Written only when the rule gives a new value, so finishing a level that opens nothing leaves
    // the stored progress untouched.
    if (unlocked != opens) prefs.setInt(keys::LevelOpensmodetwo, unlocked);
    if (current == kLastLevel) setActive(nextbutton, false);
    startSequence("DelayC", DelayC());
    // Covers the time until the result: DelayC takes it off again just before it shows the win
    // panel.
    setActive(adLoading, true);
}

// Unlike CompleteMethod, this writes nothing to the preferences: a failed level changes neither
// the progress nor the level to play.
void Controller_Script::FailMethod() {
    setActive(allcontrollbtnspannel, false);
    startSequence("DelayF", DelayF());
    setActive(adLoading, true);
}

// --- timed sequences ---------------------------------------------------------------------

Sequence Controller_Script::DelayP() {
    co_await wait(0.5f);
    runtime().ads().showInterstitial();
    co_await wait(0.5f);
    runtime().ads().showRectBanner(AdCorner::BottomLeft);
    setActive(adLoading, false);
    setActive(pausepannel, true);
    // Has to be the last step. Waits count game time, so a scale of 0 set any earlier would keep
    // the remaining waits from ending and the pause panel from appearing.
    runtime().setTimeScale(0);
}

// Leaves the time scale alone, unlike DelayP and DelayF, so the scene keeps running behind the win
// panel.
Sequence Controller_Script::DelayC() {
    co_await wait(0.5f);
    runtime().ads().showInterstitial();
    co_await wait(0.5f);
    runtime().ads().showRectBanner(AdCorner::BottomLeft);
    setActive(adLoading, false);
    setActive(compannel, true);
}

Sequence Controller_Script::DelayF() {
    // The fail panel takes 1.5 s in all, against 1 s for the pause and win panels, and the banner
    // is requested together with the interstitial instead of half a second after it.
    co_await wait(1.0f);
    runtime().ads().showInterstitial();
    runtime().ads().showRectBanner(AdCorner::BottomLeft);
    co_await wait(0.5f);
    setActive(adLoading, false);
    setActive(failpannel, true);
    runtime().setTimeScale(0);
}

// Loads the scene about 1.1 s after the press. The level to play is not passed along: nextbtn
// stores it in the preferences before starting this sequence, and start reads it from there.
Sequence Controller_Script::DelayN() {
    setActive(loadingpannel, true);
    co_await wait(0.1f);
    runtime().ads().showRectBanner(AdCorner::BottomLeft);
    co_await wait(1.0f);
    runtime().loadScene(frontend::scenes::ParkingScene);
}

Sequence Controller_Script::DelayHome() {
    setActive(loadingpannel, true);
    runtime().ads().showRectBanner(AdCorner::BottomLeft);
    co_await wait(2.0f);
    runtime().loadScene(frontend::scenes::Mainmenu);
}

// --- buttons -----------------------------------------------------------------------------

void Controller_Script::pausebtn() {
    setActive(allcontrollbtnspannel, false);
    // Play goes on for about a second after the press, until DelayP stops the clock.
    startSequence("DelayP", DelayP());
    setActive(adLoading, true);
}

// Undoes what pausebtn and DelayP leave behind: the banner, the stopped clock, the pause panel and
// the hidden controls.
void Controller_Script::resumebtn() {
    runtime().ads().hideBanner(AdCorner::BottomLeft);
    runtime().setTimeScale(1);
    setActive(pausepannel, false);
    setActive(allcontrollbtnspannel, true);
}

void Controller_Script::nextbtn() {
    Runtime& rt = runtime();
    rt.ads().hideBanner(AdCorner::BottomLeft);
    // Needed before DelayN is started: after a panel that froze the game, its waits would not end.
    rt.setTimeScale(1);
    rt.log().line("ddddddddddddddddddddddddd..............");
    if (rt.prefs().getInt(keys::LevelOpensmodetwo) <= highestLevel()) {
        rt.log().line("nextispressseddddddddddddddddddddddddddd..............");
        rt.prefs().setInt(keys::ModetwoCurrentLevels, rt.prefs().getInt(keys::ModetwoCurrentLevels) + 1);
    }
    startSequence("DelayN", DelayN());
    setActive(adLoading, true);
}

// Changes scene directly, without the loading panel and the wait that homebtn goes through.
void Controller_Script::nextformodeMethod() {
    runtime().ads().hideBanner(AdCorner::BottomLeft);
    runtime().setTimeScale(1);
    runtime().loadScene(frontend::scenes::ModeScene);
}

void Controller_Script::homebtn() {
    // Comes before DelayHome for a reason: from the pause or fail panel the scale is 0, and the
    // sequence's 2 s wait would never run out.
    runtime().setTimeScale(1);
    runtime().ads().hideBanner(AdCorner::BottomLeft);
    startSequence("DelayHome", DelayHome());
}

// The stored level number is not touched, so the parking scene starts the same level again. The
// time scale is left for start to set.
void Controller_Script::replay() {
    runtime().ads().hideBanner(AdCorner::BottomLeft);
    runtime().loadScene(frontend::scenes::ParkingScene);
}

void Controller_Script::levelsbtn() {
    runtime().ads().hideBanner(AdCorner::BottomLeft);
    runtime().loadScene(frontend::scenes::LevelSelection);
}

// Counterpart of leftright: each stores its type and flips both pairs, the highlight and the
// control set, so the two choices are not shown as selected together.
void Controller_Script::steering() {
    runtime().prefs().setInt(keys::ControllType, kSteeringWheel);
    setActive(steerinimageglow, true);
    setActive(leftrigfhtimageglow, false);
    setActive(steertingcontrol, true);
    setActive(leftrightcontrol, false);
}

void Controller_Script::leftright() {
    setActive(leftrigfhtimageglow, true);
    setActive(steerinimageglow, false);
    setActive(leftrightcontrol, true);
    setActive(steertingcontrol, false);
    runtime().prefs().setInt(keys::ControllType, kTouchButtons);
}

// Toggles on `controller`: 0 becomes 2, 2 becomes 0, and another value is left alone. The value
// changes even when no MobileControls is found. Nothing is written to the preferences here,
// whereas steering and leftright store their choice.
void Controller_Script::ChangeControl() {
    MobileControls* controls = vhlcanvasobject ? vhlcanvasobject->get<MobileControls>() : nullptr;
    if (controller == kTouchButtons) {
        if (controls) controls->setType(kSteeringWheel);
        controller = kSteeringWheel;
    } else if (controller == kSteeringWheel) {
        if (controls) controls->setType(kTouchButtons);
        controller = kTouchButtons;
    }
}

void Controller_Script::Setting() { setActive(settingPannel, true); }

void Controller_Script::crosssettingpannel() { setActive(settingPannel, false); }

void Controller_Script::busad() {
    frontend::openPromotion(runtime(), Promotion::busad);
    // Stops game time behind the promotion, which the three handlers below do not do; resumebtn is
    // one of the handlers that start it again.
    runtime().setTimeScale(0);
}

void Controller_Script::miniPub() { frontend::openPromotion(runtime(), Promotion::miniPub); }

void Controller_Script::truckGame() { frontend::openPromotion(runtime(), Promotion::truckGame); }

void Controller_Script::carGame() { frontend::openPromotion(runtime(), Promotion::carGame); }

// These strings are how scene data and calls by name reach the members, so a member can be renamed
// freely but its string cannot. FailMethod and CompleteMethod are listed because update calls them
// through invoke.
HW_REGISTER(Controller_Script, "Controller_Script") {
    c.field("pausepannel", &Controller_Script::pausepannel)
        .field("compannel", &Controller_Script::compannel)
        .field("failpannel", &Controller_Script::failpannel)
        .field("allcontrollbtnspannel", &Controller_Script::allcontrollbtnspannel)
        .field("cameraobject", &Controller_Script::cameraobject)
        .field("steerinimageglow", &Controller_Script::steerinimageglow)
        .field("leftrigfhtimageglow", &Controller_Script::leftrigfhtimageglow)
        .field("settingPannel", &Controller_Script::settingPannel)
        .field("nextbutton", &Controller_Script::nextbutton)
        .field("allcameras", &Controller_Script::allcameras)
        .field("adLoading", &Controller_Script::adLoading)
        .field("loadingpannel", &Controller_Script::loadingpannel)
        .field("leftrightcontrol", &Controller_Script::leftrightcontrol)
        .field("steertingcontrol", &Controller_Script::steertingcontrol)
        .field("flagtrueonce", &Controller_Script::flagtrueonce)
        .field("playerspawnpos", &Controller_Script::playerspawnpos)
        .field("all_levles", &Controller_Script::all_levles)
        .field("allcars", &Controller_Script::allcars)
        .field("parkenvironment", &Controller_Script::parkenvironment)
        .field("vhlcanvasobject", &Controller_Script::vhlcanvasobject)
        .field("floor1", &Controller_Script::floor1)
        .field("floor2", &Controller_Script::floor2)
        .field("floor3", &Controller_Script::floor3)
        .field("playercar", &Controller_Script::playercar)
        .field("leveldisplay", &Controller_Script::leveldisplay)
        .op("pausebtn", &Controller_Script::pausebtn)
        .op("resumebtn", &Controller_Script::resumebtn)
        .op("nextbtn", &Controller_Script::nextbtn)
        .op("nextformodeMethod", &Controller_Script::nextformodeMethod)
        .op("homebtn", &Controller_Script::homebtn)
        .op("replay", &Controller_Script::replay)
        .op("levelsbtn", &Controller_Script::levelsbtn)
        .op("steering", &Controller_Script::steering)
        .op("leftright", &Controller_Script::leftright)
        .op("ChangeControl", &Controller_Script::ChangeControl)
        .op("Setting", &Controller_Script::Setting)
        .op("crosssettingpannel", &Controller_Script::crosssettingpannel)
        .op("busad", &Controller_Script::busad)
        .op("miniPub", &Controller_Script::miniPub)
        .op("truckGame", &Controller_Script::truckGame)
        .op("carGame", &Controller_Script::carGame)
        .op("FailMethod", &Controller_Script::FailMethod)
        .op("CompleteMethod", &Controller_Script::CompleteMethod);
}

}  // namespace hw
