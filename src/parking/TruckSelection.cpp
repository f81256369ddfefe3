/*
 * Each vehicle button goes through pick(), which records the choice and then sets a bool on that
 * panel's Animator. The panels and the click source are looked up in start(), so the handlers
 * depend on it having run.
 */
#include "parking/TruckSelection.h"

#include "frontend/SceneNames.h"
#include "parking/ClickSound.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/anim/Animator.h"

namespace hw::parking {

void TruckSelection::start() {
    Runtime& rt = runtime();
    rt.setTimeScale(1);
    // The choice is static, so one made on an earlier visit would otherwise remain.
    vahical = 0;
    truckLevels = rt.findWithTag("truckpanel");
    jeepLevels = rt.findWithTag("jeeppanel");
    vanLevels = rt.findWithTag("vanpanel");
    ausioSource = rt.find(kClickObject);
}

void TruckSelection::update() {
    if (runtime().input().keyHeld(Key::Escape)) back();
}

void TruckSelection::playClick() { parking::playClick(runtime(), ausioSource, click); }

// The number is recorded before the panel is checked, so a missing panel or Animator costs only
// the slide and is logged. The parameter has the same text as the panel's tag.
void TruckSelection::pick(int vehicle, SceneObject* panel, const char* parameter) {
    vahical = vehicle;
    if (Animator* animator = panel ? panel->get<Animator>() : nullptr)
        animator->setBool(parameter, true);
    else
        runtime().log().line(std::string("TruckSelection: no panel with an Animator tagged \"") + parameter + "\"");
    playClick();
}

void TruckSelection::truck() { pick(1, truckLevels, "truckpanel"); }
void TruckSelection::jeep() { pick(2, jeepLevels, "jeeppanel"); }
void TruckSelection::van() { pick(3, vanLevels, "vanpanel"); }

void TruckSelection::back() {
    runtime().loadScene(frontend::scenes::Loading);
    playClick();
}

HW_REGISTER(TruckSelection, "TruckSelection") {
    c.field("click", &TruckSelection::click)
        .op("truck", &TruckSelection::truck)
        .op("jeep", &TruckSelection::jeep)
        .op("van", &TruckSelection::van)
        .op("back", &TruckSelection::back);
}

}  // namespace hw::parking
