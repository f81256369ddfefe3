#pragma once
// A character that a bus knocks away: one frame after the player vehicle (tag "Player")
// or a bus object named "BUS", "BUS1" or "BUS2" touches it, it is destroyed.
#include <string_view>

#include "platform/Component.h"

namespace hw {

class SceneObject;

class DesChar : public Behaviour {
public:
    void onTriggerEnter(SceneObject& other) override;

    /// Whether `other` is something that removes the character.
    static bool isBus(const SceneObject& other);

private:
    Sequence DesChars();
};

}  // namespace hw
