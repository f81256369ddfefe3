#pragma once
// A checked scene or template, ready to build any number of times.
//
// The objects are one flat list in depth-first order: every object comes after its
// parent, and references name objects and components by their place in that list, so a
// description built twice (a restarted level) or copied (a template) resolves its
// references within the copy being built.
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/Math.h"
#include "platform/Registry.h"

namespace hw {

/// An object of the description, by its index in SceneDesc::objects.
struct ObjectRefDesc {
    int object = -1;  ///< -1: null
};
/// A component: the object's index and the component's index on that object.
struct ComponentRefDesc {
    int object = -1;  ///< -1: null
    int component = -1;
};
struct BindingDesc {
    ComponentRefDesc target;  ///< object -1: an empty binding
    std::string operation;
    std::optional<int> argument;
};

using ValueDesc = std::variant<std::monostate, int, float, bool, std::string, Vec3, Color, ObjectRefDesc,
                               ComponentRefDesc, TemplateRef, BindingDesc>;

/// The value as a field's check sees it: a plain value as it stands, a reference or a
/// binding (which no check looks at) as nothing.
inline Value plainValue(const ValueDesc& v) {
    return std::visit(
        [](const auto& x) -> Value {
            if constexpr (std::is_constructible_v<Value, std::decay_t<decltype(x)>>) return x;
            else return std::monostate{};
        },
        v);
}

struct FieldDesc {
    const FieldInfo* field = nullptr;
    std::vector<ValueDesc> values;  ///< one for a plain field, any number for an array
};

struct ComponentDesc {
    const ClassInfo* cls = nullptr;
    bool enabled = true;
    std::vector<FieldDesc> fields;  ///< only the fields the file sets
};

struct ObjectDesc {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    int parent = -1;  ///< index of the parent in SceneDesc::objects, -1 at the root
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1, 1, 1};
    std::vector<ComponentDesc> components;
};

struct SceneDesc {
    std::string name;                 ///< the scene's name (a template's: its file name)
    std::vector<ObjectDesc> objects;  ///< depth-first; a template has one root, at 0
};

}  // namespace hw
