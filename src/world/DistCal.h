#pragma once
// A pedestrian that stops for the player: at every physics step it measures the distance
// to the player vehicle (tagged "Player"), rounded to a whole number with halves to even,
// and lets its path walker (BezierMover on the same object) walk only while that
// distance is more than 8.
#include "platform/Component.h"
#include "platform/KeptComponent.h"
#include "platform/KeptTagFind.h"

namespace hw {

class SceneObject;
class BezierMover;

class DistCal : public Behaviour {
public:
    static constexpr float kStopDistance = 8.0f;

    /// The player vehicle as last found.
    SceneObject* other = nullptr;
    /// The last rounded distance; kept while no player vehicle is about (0 at start).
    float dist = 0.0f;

    void fixedUpdate() override;

private:
    KeptTagFind player_;
    KeptComponent<BezierMover> walker_;
};

}  // namespace hw
