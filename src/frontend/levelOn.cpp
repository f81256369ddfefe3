/*
 * Activates `gamePlay`, if set, in onEnable, while start shows the top-left banner and hides the
 * bottom-left one; the promotion operations come from the base.
 */
#include "frontend/levelOn.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace hw::frontend {

void levelOn::onEnable() {
    if (gamePlay) gamePlay->setActive(true);
}

void levelOn::start() {
    runtime().ads().showBanner(AdCorner::TopLeft);
    runtime().ads().hideBanner(AdCorner::BottomLeft);
}

HW_REGISTER(levelOn, "levelOn") {
    c.field("gamePlay", &levelOn::gamePlay);
    addPromotionOps(c);
}

}  // namespace hw::frontend
