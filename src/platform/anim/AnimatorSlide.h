#pragma once
// Shows an Animator's state as a slide: while the Animator on the same object is in
// `state`, the object's UiRect moves from where it rests to `shownOffset` over `duration`
// seconds of game time (eased), and back when the Animator leaves that state. A menu's
// panel slides into view when game code sets its parameter. Without both components on
// its object it does nothing.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace hw {

class AnimatorSlide : public Component {
public:
    std::string state = "Shown";
    Vec3 shownOffset{};  ///< UiRect offset in the state, reference pixels
    float duration = 0.4f;

    void start() override;
    void update() override;

    /// How far out the slide is, 0 (at rest) to 1 (at shownOffset).
    float progress() const { return progress_; }

private:
    Vec3 rest_{};
    float progress_ = 0;
};

}  // namespace hw
