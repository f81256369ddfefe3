#include "frontend/levelOn.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"

namespace hw::frontend {

void levelOn::onEnable() { gamePlay->setActive(true); }

void levelOn::start() {
    runtime().ads().showBanner(AdCorner::TopLeft);
    runtime().ads().hideBanner(AdCorner::BottomLeft);
}

HW_REGISTER(levelOn, "levelOn") { c.field("gamePlay", &levelOn::gamePlay); }

}  // namespace hw::frontend
