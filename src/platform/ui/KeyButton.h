#pragma once
// Gives a button a key: when a key bound to `action` (the player's bindings, Bindings.h)
// goes down, the button on the same object is pressed as a tap would press it, but only
// while a tap could reach it (active, interactable, nothing over it). The pause button
// carries one for "Pause": P or the controller's Start pause as the button does.
#include <string>

#include "platform/Component.h"

namespace hw {

class KeyButton : public Behaviour {
public:
    std::string action;  ///< an action name: "Pause", "Help", ...

    void start() override;
    void update() override;
};

}  // namespace hw
