// The transport level's controls: pause and resume (and a resume that comes before the
// freeze), restart, next level, the way back to the menus, the control-type switch and
// the pedal sounds.
#include "LevelSceneFixture.h"
#include "platform/ui/UiRect.h"
#include "platform/vehicle/MobileControls.h"

using namespace hw;
using leveltest::LevelScene;

namespace {

// The order is part of the check: the interstitial is requested before the banner.
const std::vector<std::string> kPauseAds{"interstitial", "rect-banner bottom-left"};

}  // namespace

// Counted from the pause, the sound, the ads, the dialog and the overlay change at once. At 0.6 s
// the dialog has its full size and the game still runs; by 1.1 s the overlay has gone and the game
// is frozen.
TEST_F(LevelScene, PauseSilencesShowsTheDialogAndFreezesAfterTheAdOverlay) {
    load(3);
    advance(0.5);
    const std::size_t ads = rt().ads().requests().size();
    ctl().pause();
    EXPECT_EQ(rt().volume(), 0.0f);
    EXPECT_EQ(adsSince(ads), kPauseAds);
    EXPECT_TRUE(active("Canvas/PauseDialog"));
    EXPECT_TRUE(active("Canvas/AdLoading"));

    advance(0.6);
    EXPECT_NEAR(obj("Canvas/PauseDialog").localScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(active("Canvas/AdLoading"));
    EXPECT_EQ(rt().timeScale(), 1.0f);

    advance(0.5);
    EXPECT_FALSE(active("Canvas/AdLoading"));
    EXPECT_EQ(rt().timeScale(), 0.0f);
    // advance() counts real time, so it ends even at time scale 0, where advanceGameTo() would
    // loop for ever.
    advance(3);
    EXPECT_EQ(rt().timeScale(), 0.0f);
}

TEST_F(LevelScene, ResumeRestoresSpeedAndShrinksTheDialogVolumeOnlyWithSoundOn) {
    for (int stored : {0, 1}) {
        // Calling SetUp() again resets the statics and replaces the runtime, so the second pass
        // inherits neither preferences nor ad requests from the first.
        SetUp();
        load(3, stored);
        advance(0.5);
        ctl().pause();
        advance(2);
        ASSERT_EQ(rt().timeScale(), 0.0f);
        // Counted after the pause, so that its two requests stay out of the comparison and only
        // the hiding of the banner is left.
        const std::size_t ads = rt().ads().requests().size();
        ctl().resume();
        EXPECT_EQ(rt().timeScale(), 1.0f);
        EXPECT_EQ(adsSince(ads), std::vector<std::string>{"hide bottom-left"});
        // With "Sound" stored as 0, the volume stays at the 0 that the pause set.
        EXPECT_EQ(rt().volume(), stored == 1 ? 1.0f : 0.0f) << "Sound " << stored;
        advance(0.6);
        EXPECT_NEAR(obj("Canvas/PauseDialog").localScale().x, 0.0f, 1e-4f);
        EXPECT_TRUE(active("Canvas/PauseDialog"));  // shrunk to nothing, not deactivated
        EXPECT_EQ(rt().timeScale(), 1.0f);
    }
}

// Pause and resume both tween the fade image towards transparent (pause over 255 s, not
// to 255): over a level that has faded in, the screen stays clear behind the dialog.
TEST_F(LevelScene, PauseAndResumeLeaveTheFadedInScreenClear) {
    load(3);
    advance(2);
    UiRect& fade = *obj("Canvas/Fade").get<UiRect>();
    // The fade-in has to be over first, or the later checks could not tell a clear screen from one
    // still clearing. The tolerance is tight enough to notice a slow tween the wrong way: one
    // second of a linear 255 s tween to opaque would already give about 0.004.
    ASSERT_NEAR(fade.alpha, 0.0f, 1e-4f);
    ctl().pause();
    advance(5);
    EXPECT_NEAR(fade.alpha, 0.0f, 1e-4f);
    ctl().resume();
    advance(2);
    EXPECT_NEAR(fade.alpha, 0.0f, 1e-4f);
}

TEST_F(LevelScene, ResumeBeforeTheFreezeCancelsIt) {
    // After half the overlay's second, and in the one frame between the overlay going
    // and the freeze (frames of 0.25 s: the overlay goes in the fourth).
    for (int framesBeforeResume : {2, 4}) {
        SetUp();
        load(3);
        advance(0.5, 0.25f);
        ctl().pause();
        for (int i = 0; i < framesBeforeResume; ++i) rt().step(0.25f);
        // Two frames make 0.5 s, with the overlay still up; four make 1 s, when it has just gone
        // but the freeze has not yet come.
        EXPECT_EQ(active("Canvas/AdLoading"), framesBeforeResume < 4);
        ctl().resume();
        EXPECT_FALSE(active("Canvas/AdLoading"));
        // Three seconds reach well past the moment the cancelled freeze was due, so a leftover one
        // would show as time scale 0.
        advance(3, 0.25f);
        EXPECT_EQ(rt().timeScale(), 1.0f) << "resumed after " << framesBeforeResume << " frames";
        EXPECT_FALSE(active("Canvas/AdLoading"));
        EXPECT_NEAR(obj("Canvas/PauseDialog").localScale().x, 0.0f, 1e-4f);

        // The next pause still freezes.
        ctl().pause();
        // Six frames of 0.25 s are enough: the overlay goes in the fourth and the freeze follows
        // in the next.
        advance(1.5, 0.25f);
        EXPECT_EQ(rt().timeScale(), 0.0f);
    }
}

// The call is made directly and no frame runs afterwards, so the overlay must go at once and not
// when its second is up.
TEST_F(LevelScene, AdLoaingTakesTheOverlayAway) {
    load(3);
    ctl().pause();
    ASSERT_TRUE(active("Canvas/AdLoading"));
    ctl().adLoaing();
    EXPECT_FALSE(active("Canvas/AdLoading"));
}

TEST_F(LevelScene, RestartReloadsTheSameLevelAtNormalSpeed) {
    for (int stored : {0, 1}) {
        SetUp();
        load(4, stored);
        // Kept only to compare addresses. The reload replaces the scene that owns this controller,
        // so it must not be dereferenced after the step.
        uiButtons* before = &ctl();
        // Speed and volume are set by hand to resemble a paused game, without the dialog, overlay
        // and ads of a real pause().
        rt().setTimeScale(0);
        rt().setVolume(0);
        ctl().restart();
        EXPECT_EQ(rt().timeScale(), 1.0f);
        EXPECT_TRUE(active("Canvas/LoadingPanel"));
        EXPECT_EQ(rt().volume(), stored == 1 ? 1.0f : 0.0f);
        EXPECT_EQ(sound("Click").playCount(), 0);
        // restart() only requests the load, and this frame carries it out. That is why the loading
        // panel is active before the step and inactive in the new scene after it.
        rt().step(leveltest::kFrame);
        EXPECT_NE(&ctl(), before);  // a fresh scene
        EXPECT_EQ(state::LevelSelection::LevelNo, 4);
        EXPECT_TRUE(active("Bikes/Bike0"));
        EXPECT_TRUE(active("Levels/Level4"));
        EXPECT_FALSE(active("Canvas/LoadingPanel"));
    }
}

TEST_F(LevelScene, NextStoresTheNextLevelAndLoadsItAfterTheBanner) {
    // Stored equal to the level being played, so an unlock made by next() would show as 4.
    rt().prefs().setInt(keys::LevelOpens, 3);
    load(3);
    ctl().pause();
    advance(2);
    ASSERT_EQ(rt().timeScale(), 0.0f);
    const std::size_t ads = rt().ads().requests().size();

    ctl().next();
    EXPECT_EQ(sound("Click").playCount(), 1);
    EXPECT_EQ(rt().timeScale(), 1.0f);
    EXPECT_EQ(rt().volume(), 1.0f);
    // Both the static and the stored level move to 4 at once, although level 3 stays loaded for
    // about another second.
    EXPECT_EQ(state::LevelSelection::LevelNo, 4);
    EXPECT_EQ(rt().prefs().getInt(keys::CurrentLevels), 4);
    EXPECT_EQ(rt().prefs().getInt(keys::LevelOpens), 3);  // unlocking is the finish trigger's
    EXPECT_TRUE(active("Canvas/LoadingPanel"));
    EXPECT_TRUE(active("Canvas/AdLoading"));
    EXPECT_TRUE(adsSince(ads).empty());

    // Counted from next(): the banner has been requested by 0.15 s, level 3 is still there at 1 s,
    // and level 4 has replaced it by 1.2 s.
    advance(0.15);
    EXPECT_EQ(adsSince(ads), std::vector<std::string>{"rect-banner bottom-left"});
    advance(0.85);
    EXPECT_TRUE(active("Bikes/Bike2"));  // still level 3
    advance(0.2);
    EXPECT_TRUE(active("Bikes/Bike0"));
    EXPECT_TRUE(active("Levels/Level4"));
    EXPECT_TRUE(active("Canvas/LevelIntro/Picture4"));
}

TEST_F(LevelScene, MenuButtonsClickAndLeaveAtNormalSpeed) {
    struct Case {
        void (uiButtons::*button)();
        const char* scene;
    };
    for (const Case& c : {Case{&uiButtons::main, "Mainmenu"}, Case{&uiButtons::Levelss, "LevelSelection"}}) {
        SetUp();
        load(5);
        rt().setTimeScale(0);
        (ctl().*c.button)();
        // Read before the step, because the sound object belongs to the scene that the step
        // replaces.
        EXPECT_EQ(sound("Click").playCount(), 1);
        EXPECT_EQ(rt().timeScale(), 1.0f);
        rt().step(leveltest::kFrame);
        EXPECT_EQ(rt().sceneName(), c.scene);
    }
}

// The key is queued and takes effect in the next frame, even at time scale 0. Unlike the menu
// buttons, this way out leaves the speed as it is.
TEST_F(LevelScene, BackKeyLeavesForLevelSelectionEvenWhileFrozen) {
    load(5);
    // load() returns before the controller's start has run, so one ordinary frame goes first.
    rt().step(leveltest::kFrame);
    rt().setTimeScale(0);
    rt().input().queueKey(Key::Escape, true);
    rt().step(leveltest::kFrame);
    EXPECT_EQ(rt().sceneName(), "LevelSelection");
    EXPECT_EQ(rt().timeScale(), 0.0f);  // the level selection restores it
}

TEST_F(LevelScene, ChangeControlTogglesButtonsAndWheelAndRemembersAcrossReloads) {
    load(1);
    MobileControls* controls = obj("Canvas/Controls").get<MobileControls>();
    ctl().ChangeControl();
    EXPECT_EQ(controls->type(), 2);
    EXPECT_EQ(uiButtons::controller, 2);
    EXPECT_EQ(sound("Click").playCount(), 1);

    ctl().restart();
    rt().step(leveltest::kFrame);
    // The pointer has to be fetched again, since the reload replaced the old controls object along
    // with its scene.
    controls = obj("Canvas/Controls").get<MobileControls>();
    ctl().ChangeControl();  // continues from the stored 2
    EXPECT_EQ(controls->type(), 0);
    EXPECT_EQ(uiButtons::controller, 0);
    ctl().ChangeControl();
    EXPECT_EQ(controls->type(), 2);

    // A value that is neither 0 nor 2 is left alone.
    uiButtons::controller = 1;
    // The two values differ from each other as well, so copying either one to the other would be
    // noticed.
    controls->setType(3);
    ctl().ChangeControl();
    EXPECT_EQ(controls->type(), 3);
    EXPECT_EQ(uiButtons::controller, 1);
}

TEST_F(LevelScene, EnginePitchStepsTowardsThePedalsTarget) {
    struct Case {
        float frame;  // real seconds of the last frame
        float timeScale;
        float pitchBefore;
        bool pressed;
        float pitchAfter;
    };
    const Case cases[] = {
        {1.0f / 60, 1, 0.25f, true, 0.6f},     // k = 1: straight to full
        {1.0f / 60, 1, 0.6f, false, 0.25f},    // and straight back to idle
        {0.002f, 1, 0.4f, true, 0.6f},         // 2 ms is already k = 1
        {0.001f, 1, 0.25f, true, 0.3375f},     // k = 0.5: target 0.425, half-way there
        {0.001f, 1, 0.6f, false, 0.5125f},
        {1.0f / 60, 0, 0.25f, true, 0.25f},    // frozen: k = 0
    };
    load(1);
    AudioSource& engine = sound("Engine");
    for (const Case& c : cases) {
        rt().setTimeScale(c.timeScale);
        // The step comes first because it sets the frame length the pedal call works with. The
        // pitch is set after it, so the call starts from exactly that value.
        rt().step(c.frame);
        engine.setPitch(c.pitchBefore);
        if (c.pressed)
            ctl().engineSoundDown();
        else
            ctl().engineSoundUp();
        EXPECT_NEAR(engine.pitch(), c.pitchAfter, 1e-5f)
            << "frame " << c.frame << " scale " << c.timeScale << " from " << c.pitchBefore;
    }
}

TEST_F(LevelScene, BrakeSoundPlaysWhileTheBrakeIsHeld) {
    load(1);
    AudioSource& brake = sound("Brake");
    ctl().brakeSounddd();
    EXPECT_TRUE(brake.isPlaying());
    rt().step(leveltest::kFrame);
    ctl().brakeSoundddUp();
    EXPECT_FALSE(brake.isPlaying());
    ctl().brakeSounddd();
    // The count goes up with each press and not with the release. No frame has run since the
    // second press, so the position can be compared with exactly 0.
    EXPECT_EQ(brake.playCount(), 2);
    EXPECT_EQ(brake.time(), 0.0);  // from its start
}
