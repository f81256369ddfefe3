#include "transport/gameComplete.h"

#include "missions/BezierMover.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/Tweens.h"
#include "platform/anim/ClipAnimation.h"  // complete type for the DoorAnim field
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/WheelCollider.h"
#include "state/PrefKeys.h"
#include "state/ProgressRules.h"
#include "transport/SceneSwitches.h"
#include "world/Rotate.h"
#include "world/vehicleRotate.h"

namespace hw {

using switches::entry;
using switches::setActive;

namespace {

constexpr const char* kFinishLog = "**********Finish*********";

// Levels whose finish view is a turning camera rig (with walkers at 1 and 7): their win
// dialog's sequence starts with the finish view and waits out the view itself.
bool turningRigFinish(int level) { return level == 1 || level == 3 || level == 7; }

// How long `vdo` shows the finish view before it logs the finish (and, except at the
// turning-rig levels, opens the win dialog).
float finishViewSeconds(int level) {
    switch (level) {
    case 1: case 3: case 5: case 7: case 9: return 1.0f;
    case 2: return 20.5f;
    case 4: return 15.0f;
    case 6: return 13.0f;
    case 8: return 8.0f;
    default: return 13.0f;
    }
}

void setCamera(Camera* camera, bool enabled) {
    if (camera) camera->setEnabled(enabled);
}

void freezeAll(SceneObject* vehicle) {
    if (RigidBody* body = vehicle ? vehicle->get<RigidBody>() : nullptr)
        body->setConstraints(Constraints::FreezeAll);
}

}  // namespace

// --- stops and finish -----------------------------------------------------------------

void gameComplete::onTriggerEnter(SceneObject& other) {
    const std::string& tag = other.tag();
    if (tag == "dooropen") holdAtStop(entry(BtnDO, 0));
    if (tag == "doorclose") holdAtStop(entry(BtnDO, 1));
    if (tag == "win") win();
}

void gameComplete::holdAtStop(SceneObject* doorButton) {
    setActive(doorButton, true);
    setCamera(entry(BusCam, 0), true);
    // The door sequence lifts the constraints and turns the door camera off again.
    freezeAll(runtime().findWithTag("Player"));
}

void gameComplete::win() {
    Runtime& rt = runtime();
    Preferences& prefs = rt.prefs();
    const int opens = prefs.getInt(keys::LevelOpens);
    const int unlocked = rules::levelOpensAfterWin(opens, prefs.getInt(keys::CurrentLevels));
    if (unlocked != opens) prefs.setInt(keys::LevelOpens, unlocked);

    setActive(rt.findWithTag("win"), false);
    if (LevelNo == 8) setActive(entry(armyCharL8, 0), true);
    setActive(pause, false);
    switches::stop(enginesound);
    object().setTag("Untagged");  // from here on nothing finds this vehicle as "Player"
    if (RigidBody* body = object().get<RigidBody>()) body->setKinematic(true);
    for (SceneObject* tyre : bustyres) switches::setEnabled<WheelCollider>(tyre, false);

    auto hideDrivingView = [&] {
        setActive(entry(Canvas, 0), false);
        setActive(entry(Canvas, 1), false);
    };
    if (turningRigFinish(LevelNo)) {
        if (LevelNo == 1) startWalkersAndRig(mensL1, entry(FinishCam, 0));
        if (LevelNo == 3) {
            if (SceneObject* rig = rt.findWithTag("rotCam")) switches::setEnabled<vehicleRotate>(rig, true);
            if (SceneObject* cinematic = rt.findWithTag("cinCam")) switches::setEnabled<Camera>(cinematic, true);
        }
        if (LevelNo == 7) startWalkersAndRig(mensL7, entry(FinishCaml7, 0));
        hideDrivingView();
        setActive(camerVdo, false);
        switches::setEnabled<Camera>(camerVdo, false);
    } else {
        setActive(bg, true);
        setActive(camerVdo, true);
        switches::setEnabled<Camera>(camerVdo, true);
        restartFinishTurn();
        hideDrivingView();
    }
    // To 0 over 255 s: the fade image, already clear, stays clear during the finish.
    if (bgScreen) rt.tweens().alpha(*bgScreen, 0.0f, 255.0f, 1.0f);
    startSequence("vdo", vdo());
}

// The finish camera's rig (a `Rotate` on its parent) turns all game long, so where the
// camera stood at the win used to depend on how long the level took: at some headings the
// gate was seen edge-on or its banner crossed the vehicle. At the win the turn restarts
// from the vehicle's heading, half the longest view's swing (level 10's) to one side, so
// the view swings through straight on: the camera, placed beyond the gate looking back,
// keeps the whole gate and the vehicle under its banner in frame.
void gameComplete::restartFinishTurn() {
    SceneObject* rig = camerVdo ? camerVdo->parent() : nullptr;
    Rotate* turn = rig ? rig->get<Rotate>() : nullptr;
    if (!turn) return;
    const float swing = -Rotate::kDegreesPerSecond * finishViewSeconds(10);
    turn->angle = {0, object().eulerAngles().y + swing / 2, 0};
    rig->setEulerAngles(turn->angle);
}

void gameComplete::startWalkers(const std::vector<SceneObject*>& walkers) {
    for (int i = 0; i < 3; ++i) setActive(entry(walkers, i), true);
    for (int i = 0; i < 3; ++i) switches::setEnabled<BezierMover>(entry(walkers, i), true);
}

void gameComplete::startWalkersAndRig(const std::vector<SceneObject*>& walkers, Camera* camera) {
    startWalkers(walkers);
    setCamera(camera, true);
    if (camera) switches::setEnabled<vehicleRotate>(camera->object().parent(), true);
}

// --- the win dialog ---------------------------------------------------------------------

Sequence gameComplete::vdo() {
    finishVdosActive();
    co_await wait(finishViewSeconds(LevelNo));
    runtime().log().line(kFinishLog);
    if (turningRigFinish(LevelNo)) co_return;  // their Ads already runs
    startSequence("Ads", Ads());
}

Sequence gameComplete::Ads() {
    if (turningRigFinish(LevelNo)) {
        co_await wait(5.0f);
        setActive(bg, true);
    }
    finishVdosActiveFasle();
    Runtime& rt = runtime();
    if (bgScreen) rt.tweens().alpha(*bgScreen, 255.0f, 0.5f, 1.0f);
    rt.log().line(kFinishLog);
    setActive(entry(Canvas, 0), true);
    rt.setVolume(0);
    setActive(diaComplete, true);
    rt.ads().showRectBanner(AdCorner::BottomLeft);
    setActive(Adloading, true);
    rt.ads().showInterstitial();
    if (diaComplete) rt.tweens().scale(*diaComplete, {1, 1, 1}, 0.5f);
    co_await wait(0.5f);
    setActive(Adloading, false);
    rt.setTimeScale(0);  // frozen until a dialog button loads a scene
}

HW_REGISTER(gameComplete, "gameComplete") {
    c.field("diaComplete", &gameComplete::diaComplete)
        .field("Adloading", &gameComplete::Adloading)
        .field("camerVdo", &gameComplete::camerVdo)
        .field("pause", &gameComplete::pause)
        .field("bgScreen", &gameComplete::bgScreen)
        .field("bg", &gameComplete::bg)
        .field("bgSound", &gameComplete::bgSound)
        .field("armyCharL8", &gameComplete::armyCharL8)
        .field("FinishVdo", &gameComplete::FinishVdo)
        .field("Canvas", &gameComplete::Canvas)
        .field("mensL7", &gameComplete::mensL7)
        .field("mensL1", &gameComplete::mensL1)
        .field("BtnDO", &gameComplete::BtnDO)
        .field("civilmensl2", &gameComplete::civilmensl2)
        .field("civilmensl8", &gameComplete::civilmensl8)
        .field("lvl2CompTextDia", &gameComplete::lvl2CompTextDia)
        .field("lvl8CompTextDia", &gameComplete::lvl8CompTextDia)
        .field("lvl4CompTextDia", &gameComplete::lvl4CompTextDia)
        .field("lvl6CompTextDia", &gameComplete::lvl6CompTextDia)
        .field("bustyres", &gameComplete::bustyres)
        .field("FinishCam", &gameComplete::FinishCam)
        .field("FinishCaml7", &gameComplete::FinishCaml7)
        .field("BusCam", &gameComplete::BusCam)
        .field("DoorSound", &gameComplete::DoorSound)
        .field("enginesound", &gameComplete::enginesound)
        .field("DoorAnim", &gameComplete::DoorAnim)
        .op("finishVdosActive", &gameComplete::finishVdosActive)
        .op("finishVdosActiveFasle", &gameComplete::finishVdosActiveFasle);
}

}  // namespace hw
