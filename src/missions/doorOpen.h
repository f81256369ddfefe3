#pragma once
// The bus door buttons of the transport levels. At a stop the vehicle has been frozen and
// a door button shown; pressing it plays the door, hides the button, sends the level's
// next boarding passenger (levels 5 and 9) or lets the seated level-6 passengers off,
// and frees the vehicle 5 s later (MoveBus). Buttons reach only components on active
// objects, so one button serves the doors of whichever vehicle is in play.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "state/SharedState.h"

namespace hw {

class AudioSource;
class Camera;
class ClipAnimation;
class SceneObject;

class doorOpen : public Behaviour {
public:
    /// Seconds of game time the bus is held after a press.
    static constexpr float kHoldSeconds = 5.0f;

    /// Entry 0: the door-open button (DOBus); entry 1: the door-close button (CloseBus).
    std::vector<SceneObject*> btnDO;
    /// Entry 0: the door camera.
    std::vector<Camera*> BusCam;
    /// The bus door; its default clip opens and closes it.
    ClipAnimation* DOAnim = nullptr;
    /// The level-5 passengers in boarding order.
    std::vector<SceneObject*> lvl5menEnter;
    /// Walking copies of the seated level-6 passengers, inactive until they get off.
    std::vector<SceneObject*> lvl6menExit;
    /// The seated level-6 passengers.
    std::vector<SceneObject*> lvl6Sittingmen;
    /// The level-9 passengers in boarding order.
    std::vector<SceneObject*> lvl9menEnter;
    AudioSource* BusDoorSound = nullptr;

    /// The next passenger to board at levels 5 and 9; survive every reload of the level.
    static constexpr int& lvl5menEnterCounter = state::doorOpen::lvl5menEnterCounter;
    static constexpr int& lvl9menEnterCounter = state::doorOpen::lvl9menEnterCounter;
    static constexpr int& LevelNo = state::LevelSelection::LevelNo;

    /// The door-open button.
    void DOBus();
    /// The door-close button.
    void CloseBus();

private:
    /// Holds the bus for 5 s, then switches the door camera off and frees the vehicle.
    Sequence MoveBus();
    /// Sends the passenger the counter points at, with `clip`, and moves the counter on
    /// 0 -> 1 -> 2 -> 0; any other counter value sends nobody.
    void boardNext(const std::vector<SceneObject*>& passengers, int& counter, const char* field,
                   const char* clip);
    /// Cross-fades the passenger's clip animation to `clip` and enables its path walker.
    void send(SceneObject* passenger, const std::string& what, const char* clip);
    void playDoor();
    void playDoorSound();
    void deactivate(const std::vector<SceneObject*>& objects, std::size_t k, const char* field);
};

}  // namespace hw
