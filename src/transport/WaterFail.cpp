#include "transport/WaterFail.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "transport/SceneSwitches.h"

namespace hw {

void WaterFail::onTriggerEnter(SceneObject& other) {
    // Any tag holding "Player" counts, not only the exact tag.
    if (other.tag().find("Player") == std::string::npos) return;
    runtime().log().line("Fail");
    switches::setActive(waterDrop, true);
}

HW_REGISTER(WaterFail, "WaterFail") { c.field("waterDrop", &WaterFail::waterDrop); }

}  // namespace hw
