#include "platform/scene/SceneBuilder.h"

#include "platform/Scene.h"

namespace hw {
namespace {

struct Built {
    std::vector<SceneObject*> objects;
    std::vector<std::vector<Component*>> components;  // per object, in desc order

    Component* component(const ComponentRefDesc& r) const {
        if (r.object < 0 || r.component < 0) return nullptr;
        return components[static_cast<std::size_t>(r.object)][static_cast<std::size_t>(r.component)];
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
    built.components.reserve(desc.objects.size());
    for (const ObjectDesc& od : desc.objects) {
        SceneObject* under = od.parent < 0 ? parent : built.objects[static_cast<std::size_t>(od.parent)];
        SceneObject& o = scene.createObject(od.name, under);
        o.setTag(od.tag);
        o.setLocalPosition(od.position);
        o.setLocalRotation(od.rotation);
        o.setLocalScale(od.scale);
        std::vector<Component*> made;
        made.reserve(od.components.size());
        for (const ComponentDesc& cd : od.components) made.push_back(&o.addComponent(*cd.cls));
        built.objects.push_back(&o);
        built.components.push_back(std::move(made));
    }
    // Fields once every object exists, so references may point forwards.
    std::vector<Value> values;
    for (std::size_t i = 0; i < desc.objects.size(); ++i) {
        const ObjectDesc& od = desc.objects[i];
        for (std::size_t c = 0; c < od.components.size(); ++c) {
            for (const FieldDesc& fd : od.components[c].fields) {
                values.clear();
                for (const ValueDesc& v : fd.values) values.push_back(toValue(v, built));
                fd.field->assign(*built.components[i][c], values);
            }
        }
    }
    for (std::size_t i = 0; i < desc.objects.size(); ++i) {
        const ObjectDesc& od = desc.objects[i];
        for (std::size_t c = 0; c < od.components.size(); ++c)
            if (!od.components[c].enabled) built.components[i][c]->setEnabled(false);
        if (!od.active) built.objects[i]->setActive(false);
    }
    return built.objects;
}

}  // namespace hw
