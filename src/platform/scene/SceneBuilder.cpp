/*
 * Turns a scene description into live objects in three passes: create objects and components,
 * assign fields, then apply the disabled and inactive states. References in the description are
 * indices, which the first pass makes resolvable by recording each created pointer in description
 * order. Those pointers are held across later creations, so the scene must not move its objects or
 * components while building.
 */
#include "platform/scene/SceneBuilder.h"

#include "platform/Scene.h"

namespace hw {
namespace {

struct Built {
    std::vector<SceneObject*> objects;
    // Every object's components in one list, in desc order: object i's start at first[i].
    std::vector<Component*> components;
    // With 2, 0 and 3 components on three objects this holds 0, 2, 2, so component 1 of object 2
    // is components[2 + 1].
    std::vector<std::size_t> first;

    Component* component(std::size_t object, std::size_t index) const { return components[first[object] + index]; }
    Component* component(const ComponentRefDesc& r) const {
        // A negative index means no reference; other indices are not range-checked, so the
        // description must already be valid.
        if (r.object < 0 || r.component < 0) return nullptr;
        return component(static_cast<std::size_t>(r.object), static_cast<std::size_t>(r.component));
    }
};

Value toValue(const ValueDesc& v, const Built& built) {
    return std::visit(
        [&](const auto& x) -> Value {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, ObjectRefDesc>) {
                return x.object < 0 ? nullptr : built.objects[static_cast<std::size_t>(x.object)];
            } else if constexpr (std::is_same_v<T, ComponentRefDesc>) {
                return built.component(x);
            } else if constexpr (std::is_same_v<T, BindingDesc>) {
                // A binding without a target keeps its operation and argument beside a null
                // component.
                return Binding{built.component(x.target), x.operation, x.argument};
            } else {
                return x;
            }
        },
        v);
}

}  // namespace

std::vector<SceneObject*> buildObjects(const SceneDesc& desc, Scene& scene, SceneObject* parent) {
    Built built;
    built.objects.reserve(desc.objects.size());
    built.first.reserve(desc.objects.size());
    std::size_t components = 0;
    for (const ObjectDesc& od : desc.objects) components += od.components.size();
    built.components.reserve(components);
    scene.reserve(desc.objects.size(), components);
    for (const ObjectDesc& od : desc.objects) {
        // Looks up an object already built, so a parent must come before its children in the
        // description. Objects with a negative parent go under the caller's `parent`.
        SceneObject* under = od.parent < 0 ? parent : built.objects[static_cast<std::size_t>(od.parent)];
        SceneObject& o = scene.createObject(od.name, under);
        o.setTag(od.tag);
        o.setLocalPosition(od.position);
        o.setLocalRotation(od.rotation);
        o.setLocalScale(od.scale);
        // Must run before this object's components are added, as the current size is where they
        // start.
        built.first.push_back(built.components.size());
        for (const ComponentDesc& cd : od.components) built.components.push_back(&o.addComponent(*cd.cls));
        built.objects.push_back(&o);
    }
    // Fields once every object exists, so references may point forwards.
    std::vector<Value> values;
    for (std::size_t i = 0; i < desc.objects.size(); ++i) {
        const ObjectDesc& od = desc.objects[i];
        for (std::size_t c = 0; c < od.components.size(); ++c) {
            for (const FieldDesc& fd : od.components[c].fields) {
                // The buffer is reused from field to field, so it is emptied first or earlier
                // values would leak into this one.
                values.clear();
                for (const ValueDesc& v : fd.values) values.push_back(toValue(v, built));
                fd.field->assign(*built.component(i, c), values);
            }
        }
    }
    // Runs after all fields of all objects are assigned, so no object is switched off while others
    // still await their values.
    for (std::size_t i = 0; i < desc.objects.size(); ++i) {
        const ObjectDesc& od = desc.objects[i];
        for (std::size_t c = 0; c < od.components.size(); ++c)
            if (!od.components[c].enabled) built.component(i, c)->setEnabled(false);
        if (!od.active) scene.setBuiltInactive(*built.objects[i]);
    }
    // Holds every object, not just the roots, at the same index as in the description.
    return built.objects;
}

}  // namespace hw
