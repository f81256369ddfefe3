/*
 * Turns a bound key into a press of the Button on the same object. An unknown action or a missing
 * Button is logged in start; update then just returns, so the log is not filled every frame.
 */
#include "platform/ui/KeyButton.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/settings/Bindings.h"
#include "platform/ui/Button.h"
#include "platform/ui/MenuFocus.h"

namespace hw {

void KeyButton::start() {
    if (!actionFromName(action)) runtime().log().line("KeyButton " + object().path() + ": no action named '" + action + "'");
    if (!object().get<Button>()) runtime().log().line("KeyButton " + object().path() + ": no Button on this object");
}

void KeyButton::update() {
    const auto a = actionFromName(action);
    Button* button = object().get<Button>();
    if (!a || !button || !runtime().actionDown(*a)) return;
    // Laid out only on a frame when the key goes down. A button covered by a dialog is not in the
    // list, so its key does nothing.
    for (const FocusTarget& t : reachableButtons(object().scene(), runtime().canvas()))
        if (t.button == button) {
            button->press();
            return;
        }
}

HW_REGISTER(KeyButton, "KeyButton") { c.field("action", &KeyButton::action); }

}  // namespace hw
