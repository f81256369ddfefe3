#include "settings/ControlTypeSetting.h"

#include "platform/Runtime.h"
#include "state/SharedState.h"

namespace hw::settings {

void applyOnScreenControls(Runtime& runtime, int type) {
    runtime.setMobileControlType(type);
    // The level's switch toggles from the type last chosen: it starts from this one.
    state::uiButtons::controller = type;
    state::Controller_Script::controller = type;
}

}  // namespace hw::settings
