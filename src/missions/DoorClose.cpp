#include "missions/DoorClose.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace hw {

void DoorClose::onTriggerStay(SceneObject& other) {
    if (other.tag() != "dooclose") return;
    runtime().log().line("win********");
    // No class registers this operation: the runtime logs the miss and does nothing.
    invoke("adloadingOn", 1.0f);
}

HW_REGISTER(DoorClose, "DoorClose") { c.field("btnDC", &DoorClose::btnDC); }

}  // namespace hw
