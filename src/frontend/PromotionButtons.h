#pragma once
// The five promotion buttons that the icon carousel and the level screen both carry:
// a base for their components, with the operations and their registration.
#include "frontend/PromoLinks.h"
#include "platform/Component.h"
#include "platform/Registry.h"

namespace hw::frontend {

class PromotionButtons : public Behaviour {
public:
    void miniPub() { openPromotion(runtime(), Promotion::miniPub); }
    void truckGame() { openPromotion(runtime(), Promotion::truckGame); }
    void carGame() { openPromotion(runtime(), Promotion::carGame); }
    void armyGame() { openPromotion(runtime(), Promotion::armyGame); }
    void busGame() { openPromotion(runtime(), Promotion::busGame); }
};

/// Registers the five operations on a component derived from PromotionButtons.
template <class T> void addPromotionOps(ClassBuilder<T>& c) {
    c.op("miniPub", &T::miniPub)
        .op("truckGame", &T::truckGame)
        .op("carGame", &T::carGame)
        .op("armyGame", &T::armyGame)
        .op("busGame", &T::busGame);
}

}  // namespace hw::frontend
