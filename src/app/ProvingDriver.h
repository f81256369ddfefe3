#pragma once
// A simple driver for the proving ground: it steers the player vehicle at the object
// tagged "win" through the vehicle controller's own inputs and reports its progress.
#include <string>

namespace hw {
class Runtime;
}

namespace app {

/// Installs the driver on the active "Player" vehicle; false when there is none.
bool installProvingDriver(hw::Runtime& rt);
/// One progress line: where the vehicle is, how fast, how far from the goal.
std::string provingProgress(hw::Runtime& rt);
/// The vehicle has reached the goal.
bool provingGoalReached(hw::Runtime& rt);

}  // namespace app
