/*
 * Builds the help overlay's title and lines from the runtime's state at the moment of the call.
 * Title and list both ask whether a player vehicle is in play, so they agree with each other. Keys
 * of game actions come from the player's bindings, while the menu keys are fixed text.
 */
#include "platform/ui/HelpText.h"

#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/vehicle/VehicleController.h"

namespace hw {

namespace {

// Looser than the driving test in MenuFocus: a frozen game or a disabled VehicleController still
// counts, so the driving keys stay listed while a level is paused.
bool vehicleInPlay(const Runtime& rt) {
    for (SceneObject* o : rt.scene().findAllWithTag("Player"))
        if (o->activeInHierarchy() && o->get<VehicleController>()) return true;
    return false;
}

std::string keysOf(const Bindings& b, Action a) {
    std::string out;
    for (std::size_t slot = 0; slot < kBindingSlots; ++slot)
        if (const auto& k = b.slot(a, slot)) {
            // The separator depends on what is already written, not on the slot number, so an
            // empty first slot leaves no leading comma.
            if (!out.empty()) out += ", ";
            out += keyLabel(*k);
        }
    return out.empty() ? std::string("(not bound)") : out;
}

}  // namespace

std::string helpTitle(const Runtime& runtime) {
    return vehicleInPlay(runtime) ? "Controls: driving" : "Controls: menus";
}

std::vector<HelpLine> helpLines(const Runtime& runtime) {
    const Bindings& b = runtime.playerSettings().bindings;
    std::vector<HelpLine> lines;
    if (vehicleInPlay(runtime)) {
        for (Action a : {Action::Accelerate, Action::Reverse, Action::SteerLeft, Action::SteerRight,
                         Action::Handbrake, Action::LeftIndicator, Action::RightIndicator, Action::CameraView,
                         Action::Pause})
            lines.push_back({keysOf(b, a), std::string(actionLabel(a))});
        lines.push_back({"Controller stick, triggers", "Steer, accelerate and brake"});
        lines.push_back({"Touch, mouse", "On-screen pedals and wheel, several fingers at once"});
    }
    // Literals, not bindings: they have to be kept in step by hand with the key tables in
    // MenuFocus.
    lines.push_back({"Arrows, D-pad", "Move between buttons"});
    lines.push_back({"Enter, Space, Controller A", "Press the button in focus"});
    lines.push_back({"Escape, Controller B", "Back"});
    lines.push_back({keysOf(b, Action::Screenshot), std::string(actionLabel(Action::Screenshot))});
    lines.push_back({"F11", "Full screen on and off"});
    lines.push_back({keysOf(b, Action::Help) + ", Escape", "Close this help"});
    return lines;
}

}  // namespace hw
