#pragma once
// A button: press, release and click events bound to operations of components.
//
//   down()   pointer pressed on the button: held, onPress fires
//   up()     pointer released over a held button: onRelease, then onClick
//   cancel() pointer released elsewhere: onRelease only (no click)
//   press()  down() then up(): a whole click, for code and the console
//
// A button whose object is not active in the hierarchy, whose component is disabled or
// which is not interactable does nothing. Each binding goes through
// Runtime::callOperation, so an unknown operation name is logged and nothing else
// happens; a binding whose target is missing or no longer in the scene is logged too.
// Deactivating the button drops the held state (no release follows).
#include <vector>

#include "platform/Component.h"
#include "platform/Registry.h"

namespace hw {

class Button : public Component {
public:
    bool interactable = true;
    std::vector<Binding> onPress;
    std::vector<Binding> onRelease;
    std::vector<Binding> onClick;

    void press();
    void down();
    void up();
    void cancel();

    /// Pressed and not yet released.
    bool held() const { return held_; }
    /// Active in the hierarchy, enabled and interactable: events would fire.
    bool usable() const;

    void onDisable() override { held_ = false; }

private:
    void fire(const std::vector<Binding>& bindings, const char* event);
    bool held_ = false;
};

}  // namespace hw
