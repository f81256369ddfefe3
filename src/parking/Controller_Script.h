#pragma once
// The level controller of the parking scene "ParkingScene". At the start of the scene it
// switches on the chosen level's floor set, environment and objects and puts the player's
// car on the level's spawn point. Every frame it looks at the two flags the car raises
// (goal reached, level failed) and runs the completion or failure sequence with its
// advertisements, once; completion unlocks the next level. It also answers the buttons
// of the level's panels: pause, resume, next, replay, levels, home, mode, the steering
// choice, the settings panel and the promotion links.
#include <vector>

#include "platform/Component.h"
#include "state/SharedState.h"

namespace hw {

class SceneObject;
class Text;

class Controller_Script : public Behaviour {
public:
    // --- shared flags, process-wide ---------------------------------------------------------
    /// Mobile control type last chosen with ChangeControl: 0 touch buttons, 2 steering wheel.
    static constexpr int& controller = state::Controller_Script::controller;
    /// Raised by the car when the level is failed; cleared here when acted on.
    static constexpr bool& failfalg = state::Controller_Script::failfalg;
    /// Raised by the car when it enters the goal; cleared here when acted on.
    static constexpr bool& comflag = state::Controller_Script::comflag;

    // --- scene fields, in declaration order ---------------------------------------------
    SceneObject* pausepannel = nullptr;
    SceneObject* compannel = nullptr;
    SceneObject* failpannel = nullptr;
    SceneObject* allcontrollbtnspannel = nullptr;  ///< in-play controls; hidden at pause and end
    SceneObject* cameraobject = nullptr;           ///< shown from the moment the goal is reached
    SceneObject* steerinimageglow = nullptr;       ///< highlight of the steering-wheel choice
    SceneObject* leftrigfhtimageglow = nullptr;    ///< highlight of the left/right choice
    SceneObject* settingPannel = nullptr;
    SceneObject* nextbutton = nullptr;             ///< next-level button of the complete panel
    SceneObject* allcameras = nullptr;             ///< parent of the play cameras
    SceneObject* adLoading = nullptr;              ///< ad-loading overlay
    SceneObject* loadingpannel = nullptr;          ///< shown before a scene change
    SceneObject* leftrightcontrol = nullptr;       ///< the left/right steering buttons
    SceneObject* steertingcontrol = nullptr;       ///< the on-screen steering wheel
    /// True until the level's end (goal or failure) has been acted on.
    bool flagtrueonce = true;
    std::vector<SceneObject*> playerspawnpos;  ///< entry n: spawn of level n (entry 0: none)
    std::vector<SceneObject*> all_levles;      ///< entry n: level n's objects (entry 0: none)
    std::vector<SceneObject*> allcars;         ///< entry 0: the player's car
    SceneObject* parkenvironment = nullptr;    ///< levels 2 to 6, 9 and 10
    SceneObject* vhlcanvasobject = nullptr;    ///< carries the MobileControls
    SceneObject* floor1 = nullptr;             ///< levels 1, 4, 7
    SceneObject* floor2 = nullptr;             ///< levels 2, 5, 8
    SceneObject* floor3 = nullptr;             ///< levels 3, 6, 9, 10
    SceneObject* playercar = nullptr;          ///< code: allcars entry 0
    Text* leveldisplay = nullptr;              ///< shows the level number

    // --- entry points ---------------------------------------------------------------------
    /// Level set-up for the stored level.
    void start() override;
    /// The flag check.
    void update() override;

    // --- operations bound to the panels' buttons ------------------------------------------
    void pausebtn();
    void resumebtn();
    void nextbtn();
    void nextformodeMethod();
    void homebtn();
    void replay();
    void levelsbtn();
    void steering();
    void leftright();
    void ChangeControl();
    void Setting();
    void crosssettingpannel();
    void busad();
    void miniPub();
    void truckGame();
    void carGame();

    // --- reached by delayed calls from the flag check ----------------------------------------
    void FailMethod();
    void CompleteMethod();

    // --- timed sequences --------------------------------------------------------------------
    Sequence DelayP();
    Sequence DelayC();
    Sequence DelayF();
    Sequence DelayN();
    Sequence DelayHome();

    /// The floor set of level n (1, 2 or 3), or 0 for a level outside 1 to 10.
    static int floorSetOf(int level);
    /// True for the levels that use the parking environment.
    static bool usesEnvironment(int level);

private:
    SceneObject* floorSet(int level) const;
    /// The highest level that can be unlocked: the length of all_levles minus one.
    int highestLevel() const;
};

}  // namespace hw
