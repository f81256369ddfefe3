/*
 * Compares each mirror's own flag with the source's and calls setActive only where they differ.
 */
#include "platform/ActiveMirror.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace hw {

void ActiveMirror::update() {
    if (!source) return;
    // The own flag ignores parents: a source under a hidden parent can still count as active.
    const bool active = source->activeSelf();
    for (SceneObject* m : mirrors)
        if (m && m->activeSelf() != active) m->setActive(active);
}

HW_REGISTER(ActiveMirror, "ActiveMirror") {
    c.field("source", &ActiveMirror::source).field("mirrors", &ActiveMirror::mirrors);
}

}  // namespace hw
