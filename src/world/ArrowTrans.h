#pragma once
// The navigation arrow: every frame it faces the next goal, which is the active finish
// trigger ("win"), else a pick-up stop ("dooropen"), else a drop-off stop ("doorclose").
// With none of them about it keeps its last direction.
#include "platform/Component.h"
#include "platform/KeptTagFind.h"

namespace hw {

class SceneObject;

class ArrowTrans : public Behaviour {
public:
    void update() override;

    /// The goal the arrow points at now, or null when no object carries a goal tag.
    SceneObject* goal() const;

private:
    // One look-up per goal tag, in the order above.
    mutable KeptTagFind goals_[3];
};

}  // namespace hw
