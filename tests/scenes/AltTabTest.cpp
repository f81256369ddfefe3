// Switching to another window and back (focus lost, focus regained, resume) in the real
// level scene: while driving the game freezes and runs again; under the pause dialog it
// stays frozen until the dialog's own resume button.
#include "GamePlayFixture.h"

using namespace gameplaytest;

namespace {

void altTab(Runtime& rt) {
    rt.queueFocus(false);
    rt.step(kFrame);
    EXPECT_EQ(rt.timeScale(), 0.0f) << "away from the window the game is frozen";
    rt.queueFocus(true);
    rt.queuePause(false);  // the desktop sends a resume after the focus comes back
    rt.step(kFrame);
}

}  // namespace

TEST_F(GamePlayScene, AltTabWhileDrivingFreezesThenRunsAgain) {
    start(1);
    SceneObject* intro = ref("@uiButtons.levelSprites").object;
    SceneObject* play = buttonCalling(*intro, *ref("@uiButtons").component, "offSprite");
    ASSERT_NE(play, nullptr);
    run("advance 1.6");
    run("press " + pathOf(*play));
    ASSERT_EQ(rt.timeScale(), 1.0f);
    altTab(rt);
    EXPECT_EQ(rt.timeScale(), 1.0f);
    // Minimise and restore while driving: a pause and a resume, the game runs on.
    rt.queueFocus(false);
    rt.queuePause(true);
    rt.step(kFrame);
    rt.queueFocus(true);
    rt.queuePause(false);
    rt.step(kFrame);
    EXPECT_EQ(rt.timeScale(), 1.0f);
}

TEST_F(GamePlayScene, AltTabUnderThePauseDialogLeavesTheGameFrozen) {
    start(1);
    Component& ctl = *ref("@uiButtons").component;
    run("advance 1.6");
    run("press " + pathOf(*buttonCalling(*ref("@uiButtons.levelSprites").object, ctl, "offSprite")));
    SceneObject* pauseButton = nullptr;
    for (auto& r : rt.scene().roots())
        if (!pauseButton) pauseButton = buttonCalling(*r, ctl, "pause");
    ASSERT_NE(pauseButton, nullptr);
    run("press " + pathOf(*pauseButton));
    run("advance 1.5");
    ASSERT_EQ(rt.timeScale(), 0.0f);

    const double gameTime = rt.time();
    altTab(rt);
    EXPECT_EQ(rt.timeScale(), 0.0f) << "the game must not run under the pause dialog";
    altTab(rt);  // twice in a row changes nothing
    run("advance 1");
    EXPECT_EQ(rt.time(), gameTime);
    EXPECT_EQ(run("get active @uiButtons.pauseDia"), "true");

    // The dialog's resume still brings the game back, and a later alt-tab runs it again.
    run("press " + pathOf(*buttonCalling(*ref("@uiButtons.pauseDia").object, ctl, "resume")));
    run("advance 0.6");
    ASSERT_EQ(rt.timeScale(), 1.0f);
    altTab(rt);
    EXPECT_EQ(rt.timeScale(), 1.0f);
}

TEST_F(GamePlayScene, ADialogButtonUsedWhileFocusIsAwayIsTheScaleKept) {
    start(1);
    rt.setTimeScale(0);  // as under a dialog
    rt.queueFocus(false);
    rt.step(kFrame);
    rt.setTimeScale(1);  // a dialog button lets the game run before the resume arrives
    rt.queuePause(false);
    rt.step(kFrame);
    EXPECT_EQ(rt.timeScale(), 1.0f);
}
