#pragma once
// The level screen's banners and promotion links; it also shows its `gamePlay` object
// each time it becomes active.
#include "platform/Component.h"

namespace hw {
class SceneObject;
}

namespace hw::frontend {

class levelOn : public Behaviour {
public:
    SceneObject* gamePlay = nullptr;  ///< activated each time this object becomes active

    void onEnable() override;
    void start() override;

    void miniPub();
    void truckGame();
    void carGame();
    void armyGame();
    void busGame();
};

}  // namespace hw::frontend
