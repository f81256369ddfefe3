#pragma once
// The autopilot drives along the level's authored route (world/Route.h).
#include "world/Route.h"

namespace hw::autopilot {
using hw::kReverseTag;
using hw::readRoute;
using hw::Route;
using hw::RoutePoint;
}  // namespace hw::autopilot
