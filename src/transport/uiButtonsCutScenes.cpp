// The opening cut-scenes of the transport levels, which start when the level-intro
// panel is dismissed: a picture at level 1, walkers under a fixed camera at levels 2
// and 8, the intro video at level 5, and at level 9 the intro camera switched off. Each
// ends by bringing the driving controls back and releasing the held bus.
#include "missions/BezierMover.h"
#include "platform/render/Camera.h"
#include "transport/SceneSwitches.h"
#include "transport/uiButtons.h"
#include "world/vehicleRotate.h"

namespace hw {

using switches::entry;
using switches::setActive;

void uiButtons::offSprite() {
    setActive(levelSprites, false);
    auto startWalkers = [&](SceneObject* camera, const std::vector<SceneObject*>& walkers) {
        switches::play(doorSound);
        switches::setEnabled<Camera>(camera, true);
        for (int i = 0; i < 3; ++i) switches::setEnabled<BezierMover>(entry(walkers, i), true);
    };
    auto silenceForIntro = [&] {
        if (soundBg) {
            soundBg->stop();
            soundBg->pause();
        }
        switches::stop(engineSound);
    };
    if (LevelNo == 1) {
        setActive(hsSprite, true);
        startSequence("offhs", offhs());
    }
    if (LevelNo == 2) {
        startWalkers(entry(lvl1Cams, 0), lvl2Char);
        startSequence("camOffl2", camOffl2());
    }
    if (LevelNo == 5) {
        silenceForIntro();
        setActive(entry(lvlvideo, 0), true);
        setActive(canGroup, false);
        startSequence("camOffl5", camOffl5());
    }
    if (LevelNo == 8) {
        startWalkers(entry(lvl8Cams, 0), lvl8Char);
        startSequence("camOffl8", camOffl8());
    }
    if (LevelNo == 9) {
        silenceForIntro();
        setActive(canGroup, false);
        startSequence("camOffl9", camOffl9());
    }
}

Sequence uiButtons::offhs() {
    co_await wait(5.0f);
    setActive(hsSprite, false);
}

Sequence uiButtons::walkersCutScene(SceneObject* camera) {
    co_await wait(8.0f);
    switches::play(doorSound);
    co_await wait(5.0f);
    setActive(canGroup, true);
    releaseBus();
    switches::setEnabled<Camera>(camera, false);
}

Sequence uiButtons::camOffl2() { return walkersCutScene(entry(lvl1Cams, 0)); }

Sequence uiButtons::camOffl8() { return walkersCutScene(entry(lvl8Cams, 0)); }

Sequence uiButtons::camOffl5() {
    co_await wait(11.5f);
    setActive(entry(lvlvideo, 0), false);
    endIntroShot();
    setActive(entry(lvl5thAfterVdoDia, 0), true);
    co_await wait(5.0f);
    setActive(entry(lvl5thAfterVdoDia, 0), false);
}

Sequence uiButtons::camOffl9() {
    co_await wait(0);
    endIntroShot();
}

void uiButtons::endIntroShot() {
    switches::play(engineSound);
    switches::play(soundBg);
    setActive(canGroup, true);
    releaseBus();
    SceneObject* rig = entry(lvl5Cams, 0);
    switches::setEnabled<Camera>(rig, false);
    switches::setEnabled<vehicleRotate>(rig, false);
    setActive(rig, false);
}

}  // namespace hw
