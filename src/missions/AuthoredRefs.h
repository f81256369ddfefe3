#pragma once
// Reading authored references defensively: a missing reference or a short array is a
// fault of the scene, logged with the component and the field, never a crash.
#include <string>

#include "platform/Component.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "transport/SceneSwitches.h"

namespace hw {

/// Logs that `owner` found nothing where the scene should have set `what`
/// ("lvl5menEnter[2]", "the object tagged Player").
inline void logMissing(const Component& owner, const std::string& what) {
    owner.runtime().log().line(owner.className() + " on " + owner.object().path() + ": " + what +
                               " is missing; skipped");
}

}  // namespace hw
