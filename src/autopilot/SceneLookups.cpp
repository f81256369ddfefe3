/*
 * Answers questions about a scene through class and field metadata instead of concrete game types.
 * The button search walks the scene's Button components and tests their event bindings. The field
 * readers turn reflected values into plain object pointers or floats, and the single-object and
 * by-name forms delegate to the fuller ones.
 */
#include "autopilot/SceneLookups.h"

#include <variant>

#include "platform/Registry.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"

namespace hw::autopilot {

namespace {

bool bound(const std::vector<Binding>& bindings, std::string_view operation, std::optional<int> argument) {
    for (const Binding& b : bindings)
        if (b.operation == operation && (!argument || b.argument == argument)) return true;
    return false;
}

}  // namespace

Button* buttonFor(const Scene& scene, std::string_view operation, std::optional<int> argument) {
    // Looked up once and kept for later calls, so Button must already be registered at the first
    // one.
    static const ClassInfo* const buttonClass = Registry::instance().find(typeid(Button));
    for (Component* c : scene.componentsOf(*buttonClass)) {
        auto* b = static_cast<Button*>(c);
        if (b->usable() && (bound(b->onClick, operation, argument) || bound(b->onPress, operation, argument) ||
                            bound(b->onRelease, operation, argument)))
            return b;
    }
    return nullptr;
}

std::vector<SceneObject*> objectsIn(const Component& component, std::string_view field) {
    std::vector<SceneObject*> out;
    const FieldInfo* f = component.classInfo().field(field);
    if (!f || f->kind != FieldKind::Object) return out;
    const std::vector<Value> values = f->read(component);
    out.reserve(values.size());
    for (const Value& v : values) {
        auto* o = std::get_if<SceneObject*>(&v);
        // A value holding no object still takes a slot, so positions in the result match those in
        // the field.
        out.push_back(o ? *o : nullptr);
    }
    return out;
}

SceneObject* objectIn(const Component& component, std::string_view field) {
    auto all = objectsIn(component, field);
    return all.empty() ? nullptr : all.front();
}

std::optional<float> numberIn(const Component& component, std::string_view field) {
    return numberIn(component, component.classInfo().field(field));
}

std::optional<float> numberIn(const Component& component, const FieldInfo* f) {
    if (!f || f->isArray) return std::nullopt;
    // A field with a direct number reader skips building the value list; otherwise its first value
    // is converted, and other kinds give nullopt.
    if (f->number) return f->number(component);
    const auto values = f->read(component);
    if (values.empty()) return std::nullopt;
    const Value& v = values.front();
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    if (auto* x = std::get_if<float>(&v)) return *x;
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0f : 0.0f;
    return std::nullopt;
}

}  // namespace hw::autopilot
