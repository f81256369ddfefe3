#pragma once
// The loading point of the truck road: raises `detected` and hides the marker tagged "greenBox" when the
// player's vehicle drives in.
#include "parking/PointTrigger.h"
#include "state/SharedState.h"

namespace hw::parking {

class LoadPoint : public PointTrigger {
public:
    static constexpr bool& detected = state::LoadPoint::detected;

    LoadPoint() : PointTrigger("greenBox", detected, "this is loading point") {}
};

}  // namespace hw::parking
