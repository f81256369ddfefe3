#pragma once
// The level controller of the transport scene "GamePlay". When created it turns the one
// shared scene into level LevelNo: the level's vehicle and objects on, the vehicle on its
// start pose, the level-intro panel up and, at some levels, an opening cut-scene armed.
// While the level runs it answers the level's controls (pause, resume, restart, next
// level, back to the menus, control type, engine and brake sounds) and, once the intro
// panel is dismissed, runs the level's opening cut-scene.
#include <vector>

#include "platform/Component.h"
#include "state/SharedState.h"

namespace hw {

class AudioSource;
class SceneObject;
class Text;

class uiButtons : public Behaviour {
public:
    // --- scene fields, per-level arrays indexed by level - 1 ------------------------------
    Text* levelnoshow = nullptr;        ///< shows the level number
    SceneObject* bgScreen = nullptr;    ///< full-screen fade image (alpha tweened)
    SceneObject* hsSprite = nullptr;    ///< picture shown for 5 s after the level-1 intro
    AudioSource* soundBg = nullptr;     ///< background sound silenced by the video intros
    AudioSource* engineSound = nullptr; ///< engine sound; its pitch follows the accelerator
    AudioSource* brakeSound = nullptr;  ///< played while the brake is held
    std::vector<SceneObject*> Levels;         ///< 10 level roots, inactive in the scene
    std::vector<SceneObject*> position;       ///< vehicle start poses, at least 8
    std::vector<SceneObject*> levelNoSprite;  ///< 10 level pictures of the intro panel
    std::vector<SceneObject*> lvl5Cams;       ///< [0]: intro camera rig of levels 5 and 9
    std::vector<SceneObject*> lvl1Cams;       ///< [0]: cut-scene camera of level 2
    std::vector<SceneObject*> lvl8Cams;       ///< [0]: cut-scene camera of level 8
    std::vector<SceneObject*> lvl6thSittingMens;  ///< the 3 seated passengers of level 6
    std::vector<SceneObject*> lvlvideo;       ///< [0]: intro video object of level 5
    std::vector<SceneObject*> bustyres;       ///< objects carrying the vehicle's wheel colliders
    std::vector<SceneObject*> lvl5thAfterVdoDia;  ///< [0]: message after the level-5 video
    SceneObject* pauseDia = nullptr;         ///< pause dialog, shown and hidden by its scale
    SceneObject* levelSprites = nullptr;     ///< the level-intro panel
    SceneObject* adloadingScreen = nullptr;  ///< full-screen ad-loading overlay
    SceneObject* canGroup = nullptr;         ///< driving controls, with the MobileControls
    SceneObject* loadingpannel = nullptr;    ///< shown while a scene is reloaded
    SceneObject* armyCharL7 = nullptr;       ///< soldier hidden at the start of level 7
    SceneObject* armyCharL8 = nullptr;       ///< soldier hidden at the start of level 8
    SceneObject* btnNext = nullptr;          ///< next-level button
    AudioSource* audioClick = nullptr;
    AudioSource* audioBg = nullptr;          ///< started at creation when sound is on
    AudioSource* doorSound = nullptr;        ///< bus-door sound of the level 2 and 8 intros
    std::vector<SceneObject*> bike;          ///< the 3 player vehicles, inactive, tagged "Player"
    std::vector<SceneObject*> lvl2Char;      ///< 3 walkers of the level-2 intro
    std::vector<SceneObject*> lvl8Char;      ///< 3 walkers of the level-8 intro

    /// Mobile control type last chosen in this mode (0 touch buttons, 2 steering wheel);
    /// process-wide, so the choice survives reloads of the level.
    static constexpr int& controller = state::uiButtons::controller;
    /// The level in play, counted from 1 (the level-selection screen's static).
    static constexpr int& LevelNo = state::LevelSelection::LevelNo;

    // --- entry points ---------------------------------------------------------------------
    /// Level set-up for LevelNo.
    void awake() override;
    /// Level number label and the fade-in.
    void start() override;
    /// The back key returns to the level selection at any time scale.
    void update() override;

    // --- operations bound to the level's controls ---------------------------------------
    void pause();
    void resume();
    void restart();
    void next();
    void main();
    void Levelss();
    void ChangeControl();
    void engineSoundDown();
    void engineSoundUp();
    void brakeSounddd();
    void brakeSoundddUp();
    void adLoaing();
    /// Dismisses the level-intro panel and starts the level's opening cut-scene, if any.
    void offSprite();

    // --- timed sequences --------------------------------------------------------------------
    /// Pause dialog up, one second of ad-loading overlay, then the freeze.
    Sequence AdScreen();
    /// Loading panel, banner, then the reload that sets up the next level.
    Sequence DelayN();
    Sequence offhs();
    Sequence camOffl2();
    Sequence camOffl5();
    Sequence camOffl8();
    Sequence camOffl9();

    /// Idle and full engine pitch of the accelerator.
    static constexpr float kIdlePitch = 0.25f;
    static constexpr float kFullPitch = 0.6f;

private:
    void setUpLevel(int level);
    void placeVehicleAt(SceneObject* pose);
    void hold(SceneObject* vehicle);
    void releaseBus();
    void enginePitchStep(float idle, float full);
    /// Ends a cut-scene: controls back, bus released, the cut-scene camera off.
    Sequence walkersCutScene(SceneObject* camera);
    /// Ends the level-5 and level-9 intros: sounds and controls back, bus released, the
    /// intro camera rig switched off.
    void endIntroShot();
};

}  // namespace hw
