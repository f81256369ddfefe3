#include "transport/AppPaused.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"

namespace hw {

// Either way the event goes, focus freezes and pause unfreezes.
void AppPaused::onApplicationFocus(bool /*focused*/) { runtime().setTimeScale(0); }

void AppPaused::onApplicationPause(bool /*paused*/) { runtime().setTimeScale(1); }

HW_REGISTER(AppPaused, "AppPaused") {}

}  // namespace hw
