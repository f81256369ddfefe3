/*
 * Finds the settings that light a scene by walking its objects depth first from the roots, and
 * registers the component's fields by name.
 */
#include "platform/render/LightSettings.h"

#include "platform/Registry.h"
#include "platform/Scene.h"

namespace hw {

namespace {
const LightSettings* first(const SceneObject& o) {
    // An inactive object hides its whole subtree from the search, even children that are active
    // themselves.
    if (!o.activeSelf()) return nullptr;
    // A disabled component does not end the search; the children are still tried.
    if (auto* l = o.get<LightSettings>(); l && l->enabled()) return l;
    for (auto& ch : o.children())
        if (auto* l = first(*ch)) return l;
    return nullptr;
}
}  // namespace

const LightSettings* lightSettings(const Scene& scene) {
    for (auto& r : scene.roots())
        if (auto* l = first(*r)) return l;
    return nullptr;
}

HW_REGISTER(LightSettings, "LightSettings") {
    c.field("sunDirection", &LightSettings::sunDirection)
        .field("sunColor", &LightSettings::sunColor)
        .field("skyColor", &LightSettings::skyColor)
        .field("ambient", &LightSettings::ambient)
        .field("fogStart", &LightSettings::fogStart)
        .field("fogEnd", &LightSettings::fogEnd);
}

}  // namespace hw
