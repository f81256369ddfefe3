/*
 * Collects the state of the touch controls and turns it into one vehicle input per physics step.
 * Button operations set the held flags and the wheel or joystick writes steer; fixedUpdate merges
 * them according to the control type and stores the result in the vehicle's mobile field. Both
 * start and setType end in showControls, so the visible objects match the type.
 */
#include "platform/vehicle/MobileControls.h"

#include <algorithm>

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/vehicle/Pedals.h"
#include "platform/vehicle/VehicleController.h"

namespace hw {

void MobileControls::setType(int index) {
    if (index < 0 || index >= kTypes) return;
    controlType = index;
    if (attached()) runtime().setMobileControlType(index);
    // Steering held under the old type must not carry over to the new one; the accelerator and
    // brake flags are kept.
    steer = 0;
    left = right = false;
    showControls();
}

MobileControls* MobileControls::above(const SceneObject& object) {
    // The search begins at the parent, so a MobileControls on the object itself is not found.
    for (SceneObject* o = object.parent(); o; o = o->parent())
        if (auto* mc = o->get<MobileControls>()) return mc;
    return nullptr;
}

void MobileControls::start() {
    // A type chosen in an earlier scene wins over the authored one.
    if (runtime().mobileControlType() >= 0) controlType = runtime().mobileControlType();
    showControls();
}

void MobileControls::showControls() {
    // Types 0 and 1 share the button list, which is also the fallback for any other value.
    const std::vector<SceneObject*>* shown = controlType == 2   ? &wheelControls
                                             : controlType == 3 ? &joystickControls
                                                                : &buttonControls;
    // Hide first, then show: an object listed for two types stays visible.
    for (auto* list : {&buttonControls, &wheelControls, &joystickControls})
        if (list != shown)
            for (SceneObject* o : *list)
                if (o) o->setActive(false);
    for (SceneObject* o : *shown)
        if (o) o->setActive(true);
}

void MobileControls::setSteer(float value) { steer = std::clamp(value, -1.0f, 1.0f); }

VehicleController* MobileControls::target() {
    if (vehicle) return vehicle;
    // Looked up on each call, so a change of player object is picked up at the next step.
    SceneObject* player = runtime().findWithTag("Player");
    return player ? player->get<VehicleController>() : nullptr;
}

void MobileControls::fixedUpdate() {
    VehicleController* v = target();
    if (!v) return;
    // The pedals are all a touch player has: the brake reverses once the vehicle is
    // nearly stopped, and the accelerator brakes first while it rolls backwards.
    VehicleInput in = pedalInput(accelerate ? 1.0f : 0.0f, braking ? 1.0f : 0.0f, v->forwardSpeed());
    // Left and right held together cancel out to 0.
    const float buttons = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    // Under type 1 a tilt of 0.4 with the right button held gives 1.4, clamped to 1; with the left
    // button it gives -0.6.
    if (controlType == 0)
        in.steer = buttons;
    else if (controlType == 1)
        in.steer = std::clamp(steer + buttons, -1.0f, 1.0f);
    else
        in.steer = steer;
    v->mobile = in;
}

void MobileControls::onDisable() {
    // A control still held at this point would otherwise keep acting once the component runs
    // again.
    accelerate = braking = left = right = false;
    steer = 0;
    if (VehicleController* v = vehicle) v->mobile = {};
}

HW_REGISTER(MobileControls, "MobileControls") {
    c.field("vehicle", &MobileControls::vehicle)
        .field("controlType", &MobileControls::controlType)
        .field("steer", &MobileControls::steer)
        .field("buttonControls", &MobileControls::buttonControls)
        .field("wheelControls", &MobileControls::wheelControls)
        .field("joystickControls", &MobileControls::joystickControls)
        .op("setType", &MobileControls::setType)
        .op("accelDown", &MobileControls::accelDown)
        .op("accelUp", &MobileControls::accelUp)
        .op("brakeDown", &MobileControls::brakeDown)
        .op("brakeUp", &MobileControls::brakeUp)
        .op("leftDown", &MobileControls::leftDown)
        .op("leftUp", &MobileControls::leftUp)
        .op("rightDown", &MobileControls::rightDown)
        .op("rightUp", &MobileControls::rightUp);
}

}  // namespace hw
