#include "transport/AppPaused.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"

namespace hw {

void AppPaused::remember() {
    const float now = runtime().timeScale();
    if (!inRun_ || now != set_) before_ = now;
    inRun_ = true;
}

// Either way the event goes, focus freezes and pause or resume restores.
void AppPaused::onApplicationFocus(bool /*focused*/) {
    remember();
    set_ = 0;
    runtime().setTimeScale(set_);
}

void AppPaused::onApplicationPause(bool /*paused*/) {
    remember();
    set_ = before_;
    runtime().setTimeScale(set_);
    inRun_ = false;  // the run ends with the scale it found
}

HW_REGISTER(AppPaused, "AppPaused") {}

}  // namespace hw
