#pragma once
// The level screen's banners and promotion links; it also shows its `gamePlay` object
// each time it becomes active.
#include "frontend/PromotionButtons.h"

namespace hw {
class SceneObject;
}

namespace hw::frontend {

class levelOn : public PromotionButtons {
public:
    SceneObject* gamePlay = nullptr;  ///< activated each time this object becomes active

    void onEnable() override;
    void start() override;
};

}  // namespace hw::frontend
