#include "transport/bombExplode.h"

#include "platform/Runtime.h"

namespace hw {

void bombExplode::onTriggerEnter(SceneObject& other) {
    // A bomb already going off this frame does not go off again for a second contact.
    if (other.tag() != "Player" || object().markedForDestruction()) return;
    Runtime& rt = runtime();
    rt.instantiate(bombExp, object().position(), Quat{});
    if (BlastSound) {
        BlastSound->setActive(true);
        // Held by the runtime, not by this bomb, which is gone before the blast ends.
        rt.setActiveAfter(*BlastSound, false, kBlastSeconds);
    }
    rt.destroy(object());
}

HW_REGISTER(bombExplode, "bombExplode") {
    c.field("bombExp", &bombExplode::bombExp).field("BlastSound", &bombExplode::BlastSound);
}

}  // namespace hw
