/*
 * Builds the level when the scene loads and then serves its buttons. awake reads the shared
 * LevelNo, and setUpLevel switches on that level's vehicle and objects and moves the vehicle to
 * its start pose. Changing level means reloading "GamePlay": next raises LevelNo first, restart
 * leaves it alone, and the new awake does the rest. pause and resume work against each other
 * through the AdScreen sequence, which holds the delayed freeze. A vehicle held during set-up
 * stays held until a cut-scene started by offSprite calls releaseBus.
 */
#include "transport/uiButtons.h"

#include <algorithm>
#include <string>

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/Tweens.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/WheelCollider.h"
#include "state/PrefKeys.h"
#include "state/VolumeRules.h"
#include "transport/SceneSwitches.h"

namespace hw {

using switches::entry;
using switches::setActive;

namespace {

constexpr int kTouchButtons = 0;
// ChangeControl switches between these two types only; with another value in controller it does
// nothing.
constexpr int kSteeringWheel = 2;

// Asked before the volume goes back to 1, so that a player who turned sound off stays in silence
// after a pause or a reload.
bool soundOn(Runtime& rt) { return rt.prefs().getInt(keys::Sound) == 1; }

}  // namespace

// --- set-up ------------------------------------------------------------------------------

void uiButtons::awake() {
    Runtime& rt = runtime();
    // Escape leaves the scene without resetting the time scale, so a frozen level can hand a scale
    // of 0 to the next scene.
    rt.setTimeScale(rules::timeScaleAtSceneStart(rt.timeScale(), rules::TimeScaleRestore::WhenZero));
    const int sound = rt.prefs().getInt(keys::Sound);
    // The rule may give no volume for a setting; the current volume then stays.
    if (auto volume = rules::masterVolumeForSound(sound)) rt.setVolume(*volume);
    if (sound == 1) switches::play(audioBg);

    setUpLevel(LevelNo);

    // The completion sequence disables the wheel colliders; every loading turns them on.
    for (SceneObject* tyre : bustyres) switches::setEnabled<WheelCollider>(tyre, true);
}

// Levels 1, 4, 7 and 10 use vehicle 0, levels 3 and 6 vehicle 2, and levels 2, 5, 8 and 9 the bus,
// vehicle 1. Each case switches its vehicle on before placeVehicleAt, which finds it by tag. The
// bus is held at its four levels because each of them has a cut-scene that releases it.
void uiButtons::setUpLevel(int level) {
    // Every level shows its own objects and its number on the intro panel.
    auto showLevel = [&](int n) {
        // Levels count from 1 and the arrays from 0: level 3 takes entry 2 of both.
        setActive(entry(Levels, n - 1), true);
        setActive(levelSprites, true);
        setActive(entry(levelNoSprite, n - 1), true);
    };
    switch (level) {
    case 1:
        setActive(entry(bike, 0), true);
        showLevel(1);
        placeVehicleAt(entry(position, 0));
        break;
    case 2:
        // The cut-scene camera is already on behind the intro panel. walkersCutScene turns it off
        // and brings canGroup back 8 + 5 = 13 seconds after the panel is dismissed.
        switches::setEnabled<Camera>(entry(lvl1Cams, 0), true);
        setActive(canGroup, false);
        setActive(entry(bike, 1), true);
        hold(entry(bike, 1));
        showLevel(2);
        placeVehicleAt(entry(position, 1));
        break;
    case 3:
        setActive(entry(bike, 2), true);
        showLevel(3);
        placeVehicleAt(entry(position, 2));
        break;
    case 4:
        setActive(entry(bike, 0), true);
        showLevel(4);
        placeVehicleAt(entry(position, 3));
        break;
    case 5:
        setActive(entry(bike, 1), true);
        // Released by endIntroShot, 11.5 seconds after the panel is dismissed, when the video
        // object is switched off.
        hold(entry(bike, 1));
        showLevel(5);
        placeVehicleAt(entry(position, 4));
        break;
    case 6:
        setActive(entry(bike, 2), true);
        showLevel(6);
        placeVehicleAt(entry(position, 5));
        for (int i = 0; i < 3; ++i) setActive(entry(lvl6thSittingMens, i), true);
        break;
    case 7:
        setActive(entry(bike, 0), true);
        showLevel(7);
        setActive(armyCharL7, false);
        placeVehicleAt(entry(position, 6));
        break;
    case 8:
        switches::setEnabled<Camera>(entry(lvl8Cams, 0), true);
        setActive(entry(bike, 1), true);
        hold(entry(bike, 1));
        showLevel(8);
        setActive(canGroup, false);
        setActive(armyCharL8, false);
        placeVehicleAt(entry(position, 7));
        break;
    case 9:
        setActive(entry(bike, 1), true);
        // Here the hold lasts barely longer than the panel: camOffl9 waits 0 seconds and then
        // calls endIntroShot.
        hold(entry(bike, 1));
        showLevel(9);
        placeVehicleAt(entry(position, 4));  // level 9 starts where level 5 does
        break;
    case 10:
        setActive(entry(bike, 0), true);
        showLevel(10);
        placeVehicleAt(entry(position, 7));  // level 10 starts where level 8 does
        // The panel goes by itself after 5 seconds. If it was dismissed sooner, the second call
        // does no harm: offSprite has no cut-scene for level 10 and just hides the panel again.
        invoke("offSprite", 5.0f);
        setActive(btnNext, false);  // the last level has no next one
        break;
    default:
        break;  // no such level: no vehicle, no level objects
    }
}

// Without a pose the vehicle stays where the scene put it. The three vehicles share the "Player"
// tag, so only the level's own one should be active when this runs.
void uiButtons::placeVehicleAt(SceneObject* pose) {
    if (!pose) return;
    if (SceneObject* vehicle = runtime().findWithTag("Player")) vehicle->setPosition(pose->position());
    if (SceneObject* vehicle = runtime().findWithTag("Player")) vehicle->setRotation(pose->rotation());
}

void uiButtons::hold(SceneObject* vehicle) {
    // A kinematic body ignores forces, so the bus cannot roll or be driven during the cut-scene.
    if (RigidBody* body = vehicle ? vehicle->get<RigidBody>() : nullptr) body->setKinematic(true);
}

void uiButtons::releaseBus() {
    // Entry 1 can be fixed here because setUpLevel holds no other vehicle.
    SceneObject* bus = entry(bike, 1);
    if (RigidBody* body = bus ? bus->get<RigidBody>() : nullptr) body->setKinematic(false);
}

void uiButtons::start() {
    if (levelnoshow) levelnoshow->text = std::to_string(LevelNo);
    if (bgScreen) runtime().tweens().alpha(*bgScreen, 0.0f, 0.5f, 1.0f);
}

void uiButtons::update() {
    if (runtime().input().keyDown(Key::Escape)) runtime().loadScene("LevelSelection");
}

// --- pause and the dialogs' buttons ------------------------------------------------------

void uiButtons::pause() {
    Runtime& rt = runtime();
    rt.setVolume(0);
    rt.ads().showInterstitial();
    if (pauseDia) rt.tweens().scale(*pauseDia, {1, 1, 1}, 0.5f);
    if (bgScreen) rt.tweens().alpha(*bgScreen, 0.0f, 255.0f, 1.0f);
    // The freeze is left to this sequence so that the dialog can scale in first.
    startSequence("AdScreen", AdScreen());
}

Sequence uiButtons::AdScreen() {
    setActive(pauseDia, true);
    setActive(adloadingScreen, true);
    runtime().ads().showRectBanner(AdCorner::BottomLeft);
    co_await wait(1.0f);
    setActive(adloadingScreen, false);
    co_await wait(0);
    runtime().setTimeScale(0);
}

void uiButtons::resume() {
    Runtime& rt = runtime();
    // A resume before AdScreen has frozen the game cancels the freeze; otherwise the
    // level would freeze under a pause dialog that is already shrunk away.
    if (isSequenceRunning("AdScreen")) {
        stopSequence("AdScreen");
        // The stopped sequence no longer reaches its own line that hides the overlay, so it is
        // hidden here.
        setActive(adloadingScreen, false);
    }
    rt.setTimeScale(1);
    rt.ads().hideBanner(AdCorner::BottomLeft);
    if (soundOn(rt)) rt.setVolume(1);
    if (pauseDia) rt.tweens().scale(*pauseDia, {0, 0, 0}, 0.5f);
    if (bgScreen) rt.tweens().alpha(*bgScreen, 0.0f, 0.0f, 1.0f);
}

void uiButtons::restart() {
    Runtime& rt = runtime();
    rt.setTimeScale(1);
    setActive(loadingpannel, true);
    // LevelNo outlives the scene, so the reload sets up the same level again.
    rt.loadScene("GamePlay");
    if (soundOn(rt)) rt.setVolume(1);
}

void uiButtons::next() {
    Runtime& rt = runtime();
    switches::play(audioClick);
    rt.setTimeScale(1);
    if (soundOn(rt)) rt.setVolume(1);
    LevelNo += 1;
    // The static and the saved value move together: awake reads LevelNo, while the finish views
    // read "CurrentLevels". From level 3 both become 4. There is no upper limit here; set-up hides
    // btnNext at level 10 instead.
    rt.prefs().setInt(keys::CurrentLevels, LevelNo);
    startSequence("DelayN", DelayN());
    setActive(adloadingScreen, true);
}

Sequence uiButtons::DelayN() {
    setActive(loadingpannel, true);
    co_await wait(0.1f);
    runtime().ads().showRectBanner(AdCorner::BottomLeft);
    co_await wait(1.0f);
    // Reached about 1.1 seconds after the click; the awake of the reloaded scene then reads the
    // raised LevelNo.
    runtime().loadScene("GamePlay");
}

void uiButtons::main() {
    switches::play(audioClick);
    // A pause or failure dialog leaves the scale at 0, so it is put back before the scene changes.
    runtime().setTimeScale(1);
    runtime().loadScene("Mainmenu");
}

void uiButtons::Levelss() {
    switches::play(audioClick);
    runtime().setTimeScale(1);
    runtime().loadScene("LevelSelection");
}

void uiButtons::ChangeControl() {
    switches::play(audioClick);
    MobileControls* controls = canGroup ? canGroup->get<MobileControls>() : nullptr;
    if (controller == kSteeringWheel) {
        // The choice is recorded in controller even when no MobileControls is found.
        if (controls) controls->setType(kTouchButtons);
        controller = kTouchButtons;
    } else if (controller == kTouchButtons) {
        if (controls) controls->setType(kSteeringWheel);
        controller = kSteeringWheel;
    }
}

// --- pedal sounds -------------------------------------------------------------------------

void uiButtons::enginePitchStep(float idle, float full) {
    if (!engineSound) return;
    // At any frame time of 2 ms or more k is 1 and the pitch jumps to `full` at once.
    const float k = std::clamp(runtime().deltaTime() * 500.0f, 0.0f, 1.0f);
    // k counts twice, in the target and in the step towards it. Pressing from 0.25 with a 1 ms
    // frame gives k = 0.5, a target of 0.425 and a new pitch of 0.3375.
    const float target = idle + (full - idle) * k;
    const float p = engineSound->pitch();
    engineSound->setPitch(p + (target - p) * k);
}

void uiButtons::engineSoundDown() { enginePitchStep(kIdlePitch, kFullPitch); }

// The release is the same step with the ends swapped, so it falls towards kIdlePitch.
void uiButtons::engineSoundUp() { enginePitchStep(kFullPitch, kIdlePitch); }

void uiButtons::brakeSounddd() { switches::play(brakeSound); }

void uiButtons::brakeSoundddUp() { switches::stop(brakeSound); }

void uiButtons::adLoaing() { setActive(adloadingScreen, false); }

// The name "offSprite" must match the string setUpLevel passes to invoke. controller and LevelNo
// are not listed, being references to shared state rather than fields of the object.
HW_REGISTER(uiButtons, "uiButtons") {
    c.field("levelnoshow", &uiButtons::levelnoshow)
        .field("bgScreen", &uiButtons::bgScreen)
        .field("hsSprite", &uiButtons::hsSprite)
        .field("soundBg", &uiButtons::soundBg)
        .field("engineSound", &uiButtons::engineSound)
        .field("brakeSound", &uiButtons::brakeSound)
        .field("Levels", &uiButtons::Levels)
        .field("position", &uiButtons::position)
        .field("levelNoSprite", &uiButtons::levelNoSprite)
        .field("lvl5Cams", &uiButtons::lvl5Cams)
        .field("lvl1Cams", &uiButtons::lvl1Cams)
        .field("lvl8Cams", &uiButtons::lvl8Cams)
        .field("lvl6thSittingMens", &uiButtons::lvl6thSittingMens)
        .field("lvlvideo", &uiButtons::lvlvideo)
        .field("bustyres", &uiButtons::bustyres)
        .field("lvl5thAfterVdoDia", &uiButtons::lvl5thAfterVdoDia)
        .field("pauseDia", &uiButtons::pauseDia)
        .field("levelSprites", &uiButtons::levelSprites)
        .field("adloadingScreen", &uiButtons::adloadingScreen)
        .field("canGroup", &uiButtons::canGroup)
        .field("loadingpannel", &uiButtons::loadingpannel)
        .field("armyCharL7", &uiButtons::armyCharL7)
        .field("armyCharL8", &uiButtons::armyCharL8)
        .field("btnNext", &uiButtons::btnNext)
        .field("audioClick", &uiButtons::audioClick)
        .field("audioBg", &uiButtons::audioBg)
        .field("doorSound", &uiButtons::doorSound)
        .field("bike", &uiButtons::bike)
        .field("lvl2Char", &uiButtons::lvl2Char)
        .field("lvl8Char", &uiButtons::lvl8Char)
        .op("pause", &uiButtons::pause)
        .op("resume", &uiButtons::resume)
        .op("restart", &uiButtons::restart)
        .op("next", &uiButtons::next)
        .op("main", &uiButtons::main)
        .op("Levelss", &uiButtons::Levelss)
        .op("ChangeControl", &uiButtons::ChangeControl)
        .op("engineSoundDown", &uiButtons::engineSoundDown)
        .op("engineSoundUp", &uiButtons::engineSoundUp)
        .op("brakeSounddd", &uiButtons::brakeSounddd)
        .op("brakeSoundddUp", &uiButtons::brakeSoundddUp)
        .op("adLoaing", &uiButtons::adLoaing)
        .op("offSprite", &uiButtons::offSprite);
}

}  // namespace hw
