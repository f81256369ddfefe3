#pragma once
// Four promotion icons shown one at a time in a fixed cycle, and the promotion links
// the icons are bound to.
#include "frontend/PromotionButtons.h"

namespace hw {
class SceneObject;
}

namespace hw::frontend {

class AdsUTM : public PromotionButtons {
public:
    SceneObject* imag = nullptr;   ///< first icon of the carousel
    SceneObject* imag1 = nullptr;  ///< second icon
    SceneObject* imag2 = nullptr;  ///< third icon
    SceneObject* imag3 = nullptr;  ///< fourth icon

    void start() override;

private:
    Sequence fun();
};

}  // namespace hw::frontend
