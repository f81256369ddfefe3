#pragma once
// A roadside wheel or fan that turns only while the player vehicle is away: every frame
// it measures the distance to the object tagged "Player" (rounded to a whole number,
// halves to even) and, at 10 or more, turns `rotVal` degrees about its own x axis (a
// fixed angle per frame). With no player vehicle in the scene it goes by its last
// measurement, or the authored `dist` before the first.
#include "platform/Component.h"
#include "platform/KeptTagFind.h"
#include "world/EulerTurn.h"

namespace hw {

class SceneObject;

class wheelrotation : public Behaviour {
public:
    /// The player vehicle, as last found (set by the component, not the scene).
    SceneObject* other = nullptr;
    float dist = 0;
    float rotVal = 0;

    /// At this distance or more the wheel turns.
    static constexpr float kStillWithin = 10.0f;

    void update() override;

private:
    EulerTurn spin_;
    KeptTagFind player_;
};

}  // namespace hw
