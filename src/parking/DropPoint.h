#pragma once
// The drop point of the truck road: raises `detectedDrop` and hides the marker tagged "droppoint" when the
// player's vehicle drives in.
#include "parking/PointTrigger.h"
#include "state/SharedState.h"

namespace hw::parking {

class DropPoint : public PointTrigger {
public:
    static constexpr bool& detectedDrop = state::DropPoint::detectedDrop;

    DropPoint() : PointTrigger("droppoint", detectedDrop, "this is Drop point") {}
};

}  // namespace hw::parking
