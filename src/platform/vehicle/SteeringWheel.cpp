/*
 * Each frame turns the pointer's sideways travel into a wheel angle, or eases the angle back to
 * zero when nothing holds it, then hands angle over lock to the controls and redraws. start() must
 * have recorded the authored offsets first: show() works out each placement from them and the
 * current angle, so rounding does not build up from frame to frame.
 */
#include "platform/vehicle/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"
#include "platform/vehicle/MobileControls.h"

namespace hw {

namespace {
constexpr float kPi = 3.14159265f;
}  // namespace

MobileControls* SteeringWheel::target() { return controls ? controls : MobileControls::above(object()); }

void SteeringWheel::start() {
    authored_.clear();
    for (SceneObject* o : turning) {
        if (!o) continue;
        const UiRect* r = o->get<UiRect>();
        authored_.push_back({o, r ? r->offset : Vec3{}});
    }
    show();
}

void SteeringWheel::update() {
    auto element = uiElementOf(object().scene(), object());
    // Without a laid-out rect there is no width to measure the drag against; angle and steering
    // then stay as they were.
    if (!element || element->rect.empty()) return;
    const bool wasHeld = grab_.held();
    const PointerState* p = grab_.update(runtime().input(), object());
    // Caught while springing back: it turns on from where it is.
    if (p && !wasHeld) grabAngle_ = angle_;
    const float lock = std::max(0.0f, maxAngle);
    if (p) {
        const float halfWidth = element->rect.w / 2;
        // On a wheel 200 wide with a lock of 90, dragging 50 to the right adds 45 degrees; caught
        // at 30, it stands at 75.
        angle_ = std::clamp(grabAngle_ + (p->x - grab_.startX()) / halfWidth * lock, -lock, lock);
    } else {
        const float step = std::max(0.0f, returnSpeed) * runtime().unscaledDeltaTime();
        // Lands on zero instead of swinging past it: 540 degrees per second over 0.02 s is a step
        // of 10.8, so 8 becomes 0 and 30 becomes 19.2.
        angle_ = std::fabs(angle_) <= step ? 0.0f : angle_ - std::copysign(step, angle_);
    }
    if (MobileControls* mc = target()) mc->setSteer(lock > 0 ? angle_ / lock : 0.0f);
    show();
}

void SteeringWheel::onDisable() {
    // Hidden (another control type): let go, centre, and steer straight.
    grab_.letGo();
    angle_ = 0;
    show();
    if (MobileControls* mc = target()) mc->setSteer(0);
}

void SteeringWheel::show() {
    const float a = angle_ * kPi / 180, cs = std::cos(a), sn = std::sin(a);
    for (const Authored& t : authored_) {
        if (auto* img = t.object->get<Image>()) img->rotation = angle_;
        // Reference y points down, so this turns the offset clockwise on screen.
        if (auto* r = t.object->get<UiRect>())
            r->offset = {t.offset.x * cs - t.offset.y * sn, t.offset.x * sn + t.offset.y * cs, t.offset.z};
    }
}

HW_REGISTER(SteeringWheel, "SteeringWheel") {
    c.field("controls", &SteeringWheel::controls)
        .field("maxAngle", &SteeringWheel::maxAngle)
        .field("returnSpeed", &SteeringWheel::returnSpeed)
        .field("turning", &SteeringWheel::turning);
}

}  // namespace hw
