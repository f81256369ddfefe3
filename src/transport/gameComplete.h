#pragma once
// The finish of a transport level, on each player vehicle of "GamePlay". Stop triggers
// ("dooropen", "doorclose") hold the bus and show a door button; the finish trigger
// ("win") unlocks the next level, stops the vehicle, plays the level's finish view
// (walkers, finish cameras, completion message, finish video) and then shows the win
// dialog with its advertisements and freezes the game until a dialog button is used.
#include <vector>

#include "platform/Component.h"
#include "state/SharedState.h"

namespace hw {

class AudioSource;
class Camera;
class ClipAnimation;
class SceneObject;

class gameComplete : public Behaviour {
public:
    // --- scene fields, in declaration order ---------------------------------------------
    SceneObject* diaComplete = nullptr;  ///< win dialog, shown then scaled in
    SceneObject* Adloading = nullptr;    ///< ad-loading overlay while the interstitial loads
    SceneObject* camerVdo = nullptr;     ///< finish camera of every level but 1, 3 and 7
    SceneObject* pause = nullptr;        ///< pause button of the driving view
    SceneObject* bgScreen = nullptr;     ///< fade image (alpha tweened)
    SceneObject* bg = nullptr;           ///< backdrop behind the finish view and the dialog
    SceneObject* bgSound = nullptr;      ///< background-sound holder, silenced at the finish
    std::vector<SceneObject*> armyCharL8;   ///< [0]: soldier shown at the finish of level 8
    std::vector<SceneObject*> FinishVdo;    ///< 4 finish videos: [0] level 2, [1] 4, [3] 6
    std::vector<SceneObject*> Canvas;       ///< [0], [1]: the driving view's canvases
    std::vector<SceneObject*> mensL7;       ///< 3 finish walkers of level 7
    std::vector<SceneObject*> mensL1;       ///< 3 finish walkers of level 1
    std::vector<SceneObject*> BtnDO;        ///< [0] door-open, [1] door-close button
    std::vector<SceneObject*> civilmensl2;  ///< 3 finish walkers of level 2
    std::vector<SceneObject*> civilmensl8;  ///< 3 finish walkers of level 8
    std::vector<SceneObject*> lvl2CompTextDia;  ///< [0]: completion message of level 2
    std::vector<SceneObject*> lvl8CompTextDia;  ///< [0]: completion message of level 8
    std::vector<SceneObject*> lvl4CompTextDia;  ///< [0]: completion message of level 4
    std::vector<SceneObject*> lvl6CompTextDia;  ///< [0]: completion message of level 6
    std::vector<SceneObject*> bustyres;     ///< objects carrying this vehicle's wheel colliders
    std::vector<Camera*> FinishCam;    ///< [0]: level-1 finish camera, its parent a vehicleRotate rig
    std::vector<Camera*> FinishCaml7;  ///< [0]: level-7 finish camera, built the same way
    std::vector<Camera*> BusCam;       ///< [0]: the door camera
    AudioSource* DoorSound = nullptr;
    AudioSource* enginesound = nullptr;  ///< this vehicle's engine, stopped at the finish
    std::vector<ClipAnimation*> DoorAnim;  ///< [0]: bus-door animation (default clip)

    /// The level in play, counted from 1 (the level-selection screen's static).
    static constexpr int& LevelNo = state::LevelSelection::LevelNo;

    // --- entry points -------------------------------------------------------------------
    /// Stop triggers hold the vehicle; the finish trigger wins the level.
    void onTriggerEnter(SceneObject& other) override;

    // --- finish views ---------------------------------------------------------------------
    /// Starts the finish view of level "CurrentLevels" (at 1, 3 and 7 the win dialog's
    /// sequence at once).
    void finishVdosActive();
    /// Ends the finish view just before the win dialog: videos off, level-7 walkers and
    /// rotating camera stopped.
    void finishVdosActiveFasle();

    // --- timed sequences ------------------------------------------------------------------
    /// The finish view, then (except at levels 1, 3 and 7) the win dialog.
    Sequence vdo();
    /// The win dialog: fade, dialog and advertisements, then the freeze.
    Sequence Ads();
    Sequence lvl2vdo();
    Sequence lvl4vdo();
    Sequence lvl6vdo();
    Sequence lvl8vdo();

private:
    void holdAtStop(SceneObject* doorButton);
    void win();
    /// Turns the finish camera's rig to where its view opens, from this vehicle's heading.
    void restartFinishTurn();
    /// Entry 0 of an authored array of components, or nullptr when it is empty.
    /// Activates three walkers, then enables their path walkers: they start walking.
    void startWalkers(const std::vector<SceneObject*>& walkers);
    /// Level 1 and 7 finish: walkers on, finish camera on and turning.
    void startWalkersAndRig(const std::vector<SceneObject*>& walkers, Camera* camera);
    /// Levels 2 and 8: walkers, door sound and animation, message in, door camera on.
    void startDoorFinish(const std::vector<SceneObject*>& walkers, SceneObject* message);
    /// Levels 2 and 8 at 2.5 s: door sound, door camera off, message out; at 4.5 s message
    /// and background off; then, when `video` is set, 2.5 s later that video on for 13.5 s.
    Sequence doorFinish(SceneObject* message, SceneObject* video);
    /// Levels 4 and 6 at 2.5 s: message off, background off, video on for 13.5 s.
    Sequence messageThenVideo(SceneObject* message, SceneObject* video);
};

}  // namespace hw
