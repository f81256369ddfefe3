#pragma once
// Freezes game time while the application changes focus and restores it when the
// application is paused or resumed (on the desktop, regaining focus is followed by a
// resume, so a player coming back is not left frozen).
//
// The time scale restored is the one that held before the first event of a run of focus
// and pause events froze the game, not always 1: a player who switches away while the
// pause, win or failure dialog is up comes back to a game still frozen under it. When
// something other than this component changes the time scale during a run (a dialog
// button), that value is the one kept.
#include "platform/Component.h"

namespace hw {

class AppPaused : public Behaviour {
public:
    void onApplicationFocus(bool focused) override;
    void onApplicationPause(bool paused) override;

private:
    /// Notes the time scale to come back to, at the first event of a run or when the
    /// game changed the scale since this component last set it.
    void remember();

    bool inRun_ = false;
    float before_ = 1;  ///< the time scale to restore
    float set_ = 0;     ///< the time scale this component last set
};

}  // namespace hw
