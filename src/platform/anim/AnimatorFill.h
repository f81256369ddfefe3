#pragma once
// Shows an Animator's progress as a bar: while the Animator on the same object is enabled
// (and the object active), the fill amount of the Image on that object follows the
// current state's normalized time. A splash screen's bar fills this way once game code
// enables its Animator. Without both components on its object it does nothing.
#include "platform/Component.h"

namespace hw {

class AnimatorFill : public Component {
public:
    void update() override;
};

}  // namespace hw
