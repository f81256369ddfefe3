#include "frontend/levelOn.h"

#include "frontend/PromoLinks.h"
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

void levelOn::miniPub() { openPromotion(runtime(), Promotion::miniPub); }
void levelOn::truckGame() { openPromotion(runtime(), Promotion::truckGame); }
void levelOn::carGame() { openPromotion(runtime(), Promotion::carGame); }
void levelOn::armyGame() { openPromotion(runtime(), Promotion::armyGame); }
void levelOn::busGame() { openPromotion(runtime(), Promotion::busGame); }

HW_REGISTER(levelOn, "levelOn") {
    c.field("gamePlay", &levelOn::gamePlay)
        .op("miniPub", &levelOn::miniPub)
        .op("truckGame", &levelOn::truckGame)
        .op("carGame", &levelOn::carGame)
        .op("armyGame", &levelOn::armyGame)
        .op("busGame", &levelOn::busGame);
}

}  // namespace hw::frontend
