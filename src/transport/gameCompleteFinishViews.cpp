// The finish views of the transport levels that play before the win dialog: walkers,
// the bus door with its sound, a completion message that scales in and out and a finish
// video at levels 2, 4, 6 and 8; the finish camera at level 5; silence at level 9. They
// follow "CurrentLevels", which equals LevelNo in every way into the scene.
#include "missions/BezierMover.h"
#include "platform/Runtime.h"
#include "platform/Tweens.h"
#include "platform/anim/ClipAnimation.h"
#include "platform/render/Camera.h"
#include "state/PrefKeys.h"
#include "state/ProgressRules.h"
#include "transport/SceneSwitches.h"
#include "transport/gameComplete.h"
#include "world/vehicleRotate.h"

namespace hw {

using switches::entry;
using switches::setActive;

namespace {

void showMessage(Runtime& rt, SceneObject* message) {
    setActive(message, true);
    if (message) rt.tweens().scale(*message, {1, 1, 1}, 0.5f);
}

void shrinkMessage(Runtime& rt, SceneObject* message) {
    if (message) rt.tweens().scale(*message, {0, 0, 0}, 0.5f);
}

}  // namespace

void gameComplete::finishVdosActive() {
    Runtime& rt = runtime();
    switch (rt.prefs().getInt(keys::CurrentLevels)) {
    case 1: case 3: case 7:
        startSequence("Ads", Ads());
        break;
    case 2:
        startDoorFinish(civilmensl2, entry(lvl2CompTextDia, 0));
        startSequence("lvl2vdo", lvl2vdo());
        break;
    case 4:
        showMessage(rt, entry(lvl4CompTextDia, 0));
        startSequence("lvl4vdo", lvl4vdo());
        break;
    case 5:
        setActive(camerVdo, true);
        setActive(bgSound, false);
        break;
    case 6:
        showMessage(rt, entry(lvl6CompTextDia, 0));
        startSequence("lvl6vdo", lvl6vdo());
        break;
    case 8:
        startDoorFinish(civilmensl8, entry(lvl8CompTextDia, 0));
        startSequence("lvl8vdo", lvl8vdo());
        break;
    case 9:
        setActive(bgSound, false);
        break;
    default:
        break;
    }
}

void gameComplete::startDoorFinish(const std::vector<SceneObject*>& walkers, SceneObject* message) {
    startWalkers(walkers);
    switches::play(DoorSound);
    showMessage(runtime(), message);
    if (ClipAnimation* door = entry(DoorAnim, 0)) door->play();
    if (Camera* doorCamera = entry(BusCam, 0)) doorCamera->setEnabled(true);
}

Sequence gameComplete::doorFinish(SceneObject* message, SceneObject* video) {
    co_await wait(2.5f);
    switches::play(DoorSound);
    if (Camera* doorCamera = entry(BusCam, 0)) doorCamera->setEnabled(false);
    shrinkMessage(runtime(), message);
    co_await wait(2.0f);
    setActive(message, false);
    setActive(bgSound, false);
    if (!video) co_return;
    co_await wait(2.5f);
    setActive(video, true);
    co_await wait(13.5f);
}

Sequence gameComplete::messageThenVideo(SceneObject* message, SceneObject* video) {
    co_await wait(2.5f);
    // The shrink starts, but the message goes in the same step: it vanishes at once.
    shrinkMessage(runtime(), message);
    setActive(message, false);
    setActive(bgSound, false);
    setActive(video, true);
    co_await wait(13.5f);
}

Sequence gameComplete::lvl2vdo() { return doorFinish(entry(lvl2CompTextDia, 0), entry(FinishVdo, 0)); }

Sequence gameComplete::lvl4vdo() { return messageThenVideo(entry(lvl4CompTextDia, 0), entry(FinishVdo, 1)); }

Sequence gameComplete::lvl6vdo() { return messageThenVideo(entry(lvl6CompTextDia, 0), entry(FinishVdo, 3)); }

Sequence gameComplete::lvl8vdo() { return doorFinish(entry(lvl8CompTextDia, 0), nullptr); }

void gameComplete::finishVdosActiveFasle() {
    const int level = runtime().prefs().getInt(keys::CurrentLevels);
    if (level == 7) {
        for (int i = 0; i < 3; ++i) switches::setEnabled<BezierMover>(entry(mensL7, i), false);
        if (Camera* camera = entry(FinishCaml7, 0)) {
            camera->setEnabled(false);
            switches::setEnabled<vehicleRotate>(camera->object().parent(), false);
        }
    }
    // The level-1 walkers and camera run on under the dialog.
    if (level >= 1 && level <= rules::kLevelsPerMode)
        for (int i = 0; i < 4; ++i) setActive(entry(FinishVdo, i), false);
}

}  // namespace hw
