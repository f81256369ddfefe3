#include "platform/vehicle/Joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"
#include "platform/vehicle/MobileControls.h"

namespace hw {

MobileControls* Joystick::target() const { return controls ? controls : MobileControls::above(object()); }

void Joystick::start() {
    if (const UiRect* r = knob ? knob->get<UiRect>() : nullptr) knobAt_ = r->offset;
}

void Joystick::update() {
    auto element = uiElementOf(object().scene(), object());
    if (!element || element->rect.empty()) return;
    const float halfWidth = element->rect.w / 2;
    // The knob's offset is in the pad's own layout units, before its (and its parents')
    // scale: a full push moves it by half the pad's unscaled width.
    knobTravel_ = halfWidth / std::max(1e-6f, std::abs(element->scaleX));
    const PointerState* p = grab_.update(runtime().input(), object());
    position_ = p ? std::clamp((p->x - grab_.startX()) / halfWidth, -1.0f, 1.0f) : 0.0f;
    if (MobileControls* mc = target()) mc->setSteer(position_);
    show();
}

void Joystick::onDisable() {
    grab_.letGo();
    position_ = 0;
    show();
    if (MobileControls* mc = target()) mc->setSteer(0);
}

void Joystick::show() {
    if (UiRect* r = knob ? knob->get<UiRect>() : nullptr)
        r->offset = {knobAt_.x + position_ * knobTravel_, knobAt_.y, knobAt_.z};
}

HW_REGISTER(Joystick, "Joystick") {
    c.field("controls", &Joystick::controls).field("knob", &Joystick::knob);
}

}  // namespace hw
