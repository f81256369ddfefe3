/*
 * Button operations and key changes write the shared light flags through the same methods, which
 * also log each change. The brake flag has a second writer, the vehicle's own braking, so
 * litByBraking records whether braking set it. That mark is shared state rather than a member, so
 * it outlasts this object and a later one can still clear the flag.
 */
#include "world/leftRightIndicator.h"

#include <string>

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/settings/Bindings.h"
#include "platform/vehicle/VehicleController.h"
#include "world/indicators.h"

namespace hw {

namespace {

void report(Runtime& rt, const char* flag, bool value) {
    rt.log().line(std::string(flag) + " " + (value ? "true" : "false"));
}

}  // namespace

void leftRightIndicator::LeftIndDown() {
    indicators::isLeft = true;
    report(runtime(), "isLeft", true);
}

void leftRightIndicator::LeftIndUp() {
    indicators::isLeft = false;
    report(runtime(), "isLeft", false);
}

void leftRightIndicator::RightIndDown() {
    indicators::isRight = true;
    report(runtime(), "isRight", true);
}

void leftRightIndicator::RightIndUp() {
    indicators::isRight = false;
    report(runtime(), "isRight", false);
}

void leftRightIndicator::BrakeDown() {
    brakeButtonHeld_ = true;
    state::indicators::litByBraking = false;  // the button owns the flag now
    indicators::isBrake = true;
    report(runtime(), "isBrake", true);
}

void leftRightIndicator::BrakeUp() {
    brakeButtonHeld_ = false;
    indicators::isBrake = false;
    report(runtime(), "isBrake", false);
}

void leftRightIndicator::update() {
    // The indicator keys (Q and E, the controller's shoulder buttons, as bound) hold an
    // indicator as its button does.
    const bool left = runtime().actionHeld(Action::LeftIndicator);
    const bool right = runtime().actionHeld(Action::RightIndicator);
    // Only a change of the key acts. Writing the key's state every frame would clear an indicator
    // held by its screen button.
    if (left != leftKeyHeld_) left ? LeftIndDown() : LeftIndUp();
    if (right != rightKeyHeld_) right ? RightIndDown() : RightIndUp();
    leftKeyHeld_ = left;
    rightKeyHeld_ = right;

    // While the button is held, braking neither sets nor clears the flag. If the player is still
    // braking at its release, the next update lights the lamps again.
    if (brakeButtonHeld_) return;
    const bool braking = playerBraking();
    bool& lit = state::indicators::litByBraking;
    // A flag already set without the mark belongs to a button, so braking leaves it unmarked and
    // its end does not clear it.
    if (braking && !lit && !indicators::isBrake) {
        lit = true;
        indicators::isBrake = true;
    } else if (!braking && lit) {
        lit = false;
        indicators::isBrake = false;
    }
}

bool leftRightIndicator::playerBraking() const {
    SceneObject* player = player_.in(runtime().scene(), "Player");
    const VehicleController* vc = player ? controller_.on(*player) : nullptr;
    // Brake input of 0.05 or less does not count, nor does a disabled controller.
    return vc && vc->isActiveAndEnabled() && vc->input().brake > 0.05f;
}

HW_REGISTER(leftRightIndicator, "leftRightIndicator") {
    c.op("LeftIndDown", &leftRightIndicator::LeftIndDown)
        .op("LeftIndUp", &leftRightIndicator::LeftIndUp)
        .op("RightIndDown", &leftRightIndicator::RightIndDown)
        .op("RightIndUp", &leftRightIndicator::RightIndUp)
        .op("BrakeDown", &leftRightIndicator::BrakeDown)
        .op("BrakeUp", &leftRightIndicator::BrakeUp);
}

}  // namespace hw
