#pragma once
// The the van's pick-up point: raises `vanPickPoint` and hides the marker tagged "greenBox" when the
// player's vehicle drives in.
#include "parking/PointTrigger.h"
#include "state/SharedState.h"

namespace hw::parking {

class VanPickPoint : public PointTrigger {
public:
    static constexpr bool& vanPickPoint = state::VanPickPoint::vanPickPoint;

    VanPickPoint() : PointTrigger("greenBox", vanPickPoint, "this is van pick point") {}
};

}  // namespace hw::parking
