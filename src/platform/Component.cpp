/*
 * Passes a component's sequences and delayed calls to the runtime with itself as the owner, and
 * tells the scene when it is switched on or off. The runtime calls go through object_, so they
 * need a component that is attached.
 */
#include "platform/Component.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace hw {

Runtime& Component::runtime() const { return object_->runtime(); }

const std::string& Component::className() const { return info_->name; }

void Component::setEnabled(bool enabled) {
    // Setting the same value again ends here, so the scene is not told twice.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Under an inactive object only the flag changes, and the scene hears nothing.
    if (!object_->activeInHierarchy()) return;
    if (enabled)
        object_->scene().componentEnabled(*this);
    else
        object_->scene().componentDisabled(*this);
}

void Component::startSequence(std::string name, Sequence sequence) {
    runtime().startSequence(*this, std::move(name), std::move(sequence));
}

bool Component::isSequenceRunning(std::string_view name) const {
    return runtime().isSequenceRunning(*this, name);
}

void Component::stopSequence(std::string_view name) { runtime().stopSequences(*this, name); }

void Component::stopAllSequences() { runtime().stopSequences(*this); }

void Component::invoke(std::string operation, float seconds) {
    runtime().invoke(*this, std::move(operation), seconds);
}

void Component::cancelInvoke(std::string_view operation) { runtime().cancelInvoke(*this, operation); }

}  // namespace hw
