#pragma once
// The the jeep's pick-up point: raises `jeepPickPoint` and hides the marker tagged "greenBox" when the
// player's vehicle drives in.
#include "parking/PointTrigger.h"
#include "state/SharedState.h"

namespace hw::parking {

class PickPointJeep : public PointTrigger {
public:
    static constexpr bool& jeepPickPoint = state::PickPointJeep::jeepPickPoint;

    PickPointJeep() : PointTrigger("greenBox", jeepPickPoint, "this is jeep pick point") {}
};

}  // namespace hw::parking
