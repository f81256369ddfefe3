#pragma once
// The parking car's touches and goal, on the object that holds the car's rigid body.
// Each touch of another car ("vehicle") or of an obstacle ("fail") counts: the label
// shows the touches left, an obstacle flashes red and white and switches on its first
// child (its warning marker), and the third counted touch freezes the car and raises
// Controller_Script's failfalg. Entering the goal's trigger ("complete") freezes the car
// and raises comflag.
#include "platform/Component.h"
#include "platform/Scene.h"

namespace hw {

class AudioSource;
class SceneObject;
class Text;

class PlayerSecondmode : public Behaviour {
public:
    // --- fields, in declaration order -----------------------------------------------------
    float failPoint = 0;        ///< counted touches so far; a touch that finds 2 fails
    float totalcollision = 3;   ///< touches left, shown on Collisiontext
    AudioSource* clip = nullptr;   ///< crash sound
    Text* Collisiontext = nullptr; ///< touches left

    /// The counted touch that finds failPoint at this value fails the level.
    static constexpr float kFailingPoint = 2;

    // --- entry points -----------------------------------------------------------------------
    void start() override;
    void onTriggerEnter(SceneObject& other) override;
    void onCollisionEnter(SceneObject& other) override;

    /// One contact: counts it, flashes the obstacle and, on the third, fails the level.
    Sequence contact(ObjectId touched);

    /// The label's text for a count: the plain number, no decimals for whole values.
    static std::string countText(float count);

private:
    void freeze();
    void showCount();
    /// Colours the touched object's own material, if it still exists and has a renderer.
    void colour(ObjectId touched, bool red);
};

}  // namespace hw
