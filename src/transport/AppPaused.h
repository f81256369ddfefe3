#pragma once
// Freezes game time whenever the application gains or loses focus, and lets it run again
// whenever the application is paused or resumed (on the desktop, regaining focus is
// followed by a resume, so a player coming back is not left frozen).
#include "platform/Component.h"

namespace hw {

class AppPaused : public Behaviour {
public:
    void onApplicationFocus(bool focused) override;
    void onApplicationPause(bool paused) override;
};

}  // namespace hw
