#pragma once
// The autopilot demo: from the boot scene through consent and the menus to level 1 of
// mode one, driven by the autopilot to the win dialog, with a progress line per step and,
// at the end, the route it took, the advertising requests and the stored preferences.
#include <iosfwd>

namespace hw {
class Runtime;
namespace autopilot {
class Autopilot;
}
}  // namespace hw

namespace app {

/// Plays `level` (of the parking mode when the parking scene is shown) in headless frames
/// of 1/60 s until it is won or lost or `frameLimit` frames have run. Returns 0 when the
/// win dialog was reached, else 1.
int runHeadlessDemo(hw::Runtime& rt, hw::autopilot::Autopilot& autopilot, std::ostream& out, int frameLimit,
                    int level = 1);

/// The closing report: the outcome, the route, the advertising requests, the preferences.
void printDemoSummary(hw::Runtime& rt, const hw::autopilot::Autopilot& autopilot, std::ostream& out);

}  // namespace app
