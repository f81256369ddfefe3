#pragma once
// On a walking passenger (path walker and clip animation on the same object): the walk
// ends at the trigger volumes along the path, one frame after the contact. At a seat
// ("sit") the passenger is swapped for its seated copy, at a vanishing point ("des") it
// disappears, at an idle spot ("idle") it stops where it is and idles.
#include <vector>

#include "platform/Component.h"

namespace hw {

class ClipAnimation;
class SceneObject;

class CharSitBus : public Behaviour {
public:
    /// Entry 0: this passenger's seated copy, inactive until the passenger sits down.
    std::vector<SceneObject*> sitCharlvl5;

    void awake() override;
    void onTriggerEnter(SceneObject& other) override;

    /// The clip animation on this object (found when the passenger is created: at load, or
    /// at its first activation).
    ClipAnimation* transAnim() const { return transAnim_; }

private:
    Sequence DesChars();  // seat: the seated copy takes the passenger's place
    Sequence DesChar();   // vanishing point
    Sequence idles();     // idle spot

    ClipAnimation* transAnim_ = nullptr;
};

}  // namespace hw
