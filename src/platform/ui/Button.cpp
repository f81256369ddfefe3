#include "platform/ui/Button.h"

#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace hw {

bool Button::usable() const { return interactable && isActiveAndEnabled(); }

void Button::press() {
    down();
    up();
}

void Button::down() {
    if (!usable()) return;
    held_ = true;
    fire(onPress, "onPress");
}

void Button::up() {
    if (!usable() || !held_) return;
    held_ = false;
    fire(onRelease, "onRelease");
    fire(onClick, "onClick");
}

void Button::cancel() {
    if (!usable() || !held_) return;
    held_ = false;
    fire(onRelease, "onRelease");
}

void Button::fire(const std::vector<Binding>& bindings, const char* event) {
    // A handler may change this button's bindings (a scene change discards the scene
    // only at the end of the frame): work on a copy.
    std::vector<Binding> list = bindings;
    Runtime& rt = runtime();
    for (const Binding& b : list) {
        // The target is a raw pointer set by the scene file; its object may have been
        // destroyed since: the scene says whether it is still one of its components.
        const Scene& scene = object().scene();
        if (!b.target || !scene.holds(b.target) || b.target->object().markedForDestruction()) {
            rt.log().line("Button " + object().path() + ": " + event + " binding to '" + b.operation +
                          "' has no target; nothing done");
            continue;
        }
        // An inactive object takes no calls: a button bound to components of several
        // objects reaches only those in play.
        if (!b.target->object().activeInHierarchy()) continue;
        rt.callOperation(*b.target, b.operation, b.argument.value_or(0));
    }
}

HW_REGISTER(Button, "Button") {
    c.field("interactable", &Button::interactable)
        .field("onPress", &Button::onPress)
        .field("onRelease", &Button::onRelease)
        .field("onClick", &Button::onClick)
        .op("press", &Button::press)
        .op("down", &Button::down)
        .op("up", &Button::up)
        .op("cancel", &Button::cancel);
}

}  // namespace hw
