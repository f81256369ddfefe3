#pragma once
// The component registry: every component class registers once, in its own .cpp, its
// class name, its fields (name -> member) and its public operations (name -> member
// function with at most one int argument). The scene loader sets fields through it,
// UI bindings and delayed calls find operations through it, and the console reads it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/Math.h"

namespace hw {

class Component;
class SceneObject;

/// A field that names a template (an object description copied at run time).
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

/// A UI event bound to an operation of a component, with an optional int argument.
struct Binding {
    Component* target = nullptr;
    std::string operation;
    std::optional<int> argument;
};

enum class FieldKind { Int, Float, Bool, String, Vec3, Color, Object, Component, Template, Binding };

/// One value of a field; arrays hold several.
using Value = std::variant<std::monostate, int, float, bool, std::string, Vec3, Color,
                           SceneObject*, Component*, TemplateRef, Binding>;

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool isArray = false;
    /// For FieldKind::Component: the component class the reference must have.
    std::type_index componentType = typeid(void);
    std::function<void(Component&, const std::vector<Value>&)> assign;
    std::function<std::vector<Value>(const Component&)> read;
    /// Optional: what the scene checker asks of a value beyond its type. Returns "" when
    /// the value is usable, else what was expected and found. `assetsDir` is the folder
    /// the scene files come from.
    std::function<std::string(const Value&, const std::filesystem::path& assetsDir)> check;
    /// For a list of objects (std::vector<SceneObject*>): the list itself, for readers that
    /// look at it every step and need no copy. Empty for every other field.
    std::function<const std::vector<SceneObject*>&(const Component&)> objects;
    /// For a single int, float or bool: its value as a number, read without a Value list.
    std::function<float(const Component&)> number;
};

struct OperationInfo {
    std::string name;
    bool takesInt = false;
    std::function<void(Component&, int)> call;
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // Which entry points the class overrides, so the frame walks only those.
    bool hasUpdate = false, hasFixedUpdate = false, hasLateUpdate = false;
    /// What a component of this class is as each C++ type componentAs() was asked about
    /// (ComponentCast.h), by that type's slot; filled on first ask.
    mutable std::vector<std::uint8_t> castKinds;

    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
};

/// The process-wide table of component classes (type metadata, filled at start-up).
class Registry {
public:
    static Registry& instance();
    void add(ClassInfo info);
    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(std::type_index type) const;
    /// Class name of a registered type, or "?" when it is not registered.
    std::string nameOf(std::type_index type) const;
    std::vector<const ClassInfo*> all() const;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    // Look-ups by name and by type, asked every frame by some callers: a scan compared
    // type names with strcmp class by class. The first class registered under a key wins.
    std::unordered_map<std::string, const ClassInfo*, NameHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, const ClassInfo*> byType_;
};

namespace detail {

template <class M> struct FieldTraits;
template <> struct FieldTraits<int> { static constexpr FieldKind kind = FieldKind::Int; };
template <> struct FieldTraits<float> { static constexpr FieldKind kind = FieldKind::Float; };
template <> struct FieldTraits<bool> { static constexpr FieldKind kind = FieldKind::Bool; };
template <> struct FieldTraits<std::string> { static constexpr FieldKind kind = FieldKind::String; };
template <> struct FieldTraits<Vec3> { static constexpr FieldKind kind = FieldKind::Vec3; };
template <> struct FieldTraits<Color> { static constexpr FieldKind kind = FieldKind::Color; };
template <> struct FieldTraits<SceneObject*> { static constexpr FieldKind kind = FieldKind::Object; };
template <> struct FieldTraits<TemplateRef> { static constexpr FieldKind kind = FieldKind::Template; };
template <> struct FieldTraits<Binding> { static constexpr FieldKind kind = FieldKind::Binding; };
template <class C>
    requires std::is_base_of_v<Component, C>
struct FieldTraits<C*> { static constexpr FieldKind kind = FieldKind::Component; };

template <class M> Value toValue(const M& m) {
    if constexpr (std::is_pointer_v<M> && !std::is_same_v<M, SceneObject*>)
        return static_cast<Component*>(m);
    else
        return m;
}

template <class M> M fromValue(const Value& v) {
    if constexpr (std::is_pointer_v<M> && !std::is_same_v<M, SceneObject*>) {
        auto* c = std::get_if<Component*>(&v);
        return c ? dynamic_cast<M>(*c) : nullptr;
    } else if constexpr (std::is_same_v<M, float>) {
        if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
        auto* f = std::get_if<float>(&v);
        return f ? *f : 0.0f;
    } else {
        auto* p = std::get_if<M>(&v);
        return p ? *p : M{};
    }
}

template <class M> struct ElementOf { using type = M; static constexpr bool array = false; };
template <class E> struct ElementOf<std::vector<E>> { using type = E; static constexpr bool array = true; };

template <class M> std::type_index componentTypeOf() {
    if constexpr (std::is_pointer_v<M> && !std::is_same_v<M, SceneObject*>)
        return typeid(std::remove_pointer_t<M>);
    else
        return typeid(void);
}

}  // namespace detail

/// Fluent registration of one class: fields and operations by member pointer.
template <class T> class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    /// A field by member pointer; members of a base class of T work too.
    template <class M, class B>
        requires std::is_base_of_v<B, T>
    ClassBuilder& field(std::string name, M B::*member) {
        using E = typename detail::ElementOf<M>::type;
        FieldInfo f;
        f.name = std::move(name);
        f.kind = detail::FieldTraits<E>::kind;
        f.isArray = detail::ElementOf<M>::array;
        f.componentType = detail::componentTypeOf<E>();
        f.assign = [member](Component& c, const std::vector<Value>& values) {
            auto& target = static_cast<T&>(c).*member;
            if constexpr (detail::ElementOf<M>::array) {
                target.clear();
                for (const auto& v : values) target.push_back(detail::fromValue<E>(v));
            } else if (!values.empty()) {
                target = detail::fromValue<E>(values.front());
            }
        };
        f.read = [member](const Component& c) {
            const auto& source = static_cast<const T&>(c).*member;
            std::vector<Value> out;
            if constexpr (detail::ElementOf<M>::array) {
                out.reserve(source.size());
                for (const auto& e : source) out.push_back(detail::toValue<E>(e));
            } else {
                out.push_back(detail::toValue<E>(source));
            }
            return out;
        };
        if constexpr (std::is_same_v<M, std::vector<SceneObject*>>)
            f.objects = [member](const Component& c) -> const std::vector<SceneObject*>& {
                return static_cast<const T&>(c).*member;
            };
        if constexpr (std::is_same_v<M, int> || std::is_same_v<M, float> || std::is_same_v<M, bool>)
            f.number = [member](const Component& c) { return static_cast<float>(static_cast<const T&>(c).*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// A check of the field added last (FieldInfo::check).
    ClassBuilder& check(std::function<std::string(const Value&, const std::filesystem::path&)> fn) {
        info_.fields.back().check = std::move(fn);
        return *this;
    }

    ClassBuilder& op(std::string name, void (T::*fn)()) {
        info_.operations.push_back(
            {std::move(name), false, [fn](Component& c, int) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    ClassBuilder& op(std::string name, void (T::*fn)(int)) {
        info_.operations.push_back(
            {std::move(name), true, [fn](Component& c, int a) { (static_cast<T&>(c).*fn)(a); }});
        return *this;
    }

private:
    ClassInfo& info_;
};

/// Registers class T under `name`; `describe` adds its fields and operations.
template <class T, class Describe> bool registerComponent(std::string name, Describe describe) {
    ClassInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    // An inherited entry point has the base's member-pointer type: not overridden.
    info.hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    info.hasFixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
    info.hasLateUpdate = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
    ClassBuilder<T> builder(info);
    describe(builder);
    Registry::instance().add(std::move(info));
    return true;
}

}  // namespace hw

#define HW_CONCAT_INNER(a, b) a##b
#define HW_CONCAT(a, b) HW_CONCAT_INNER(a, b)
/// In a component's .cpp: HW_REGISTER(uiButtons, "uiButtons") { c.field(...); c.op(...); }
#define HW_REGISTER(Type, Name)                                                          \
    static void HW_CONCAT(hwDescribe_, Type)(::hw::ClassBuilder<Type> & c);              \
    [[maybe_unused]] static const bool HW_CONCAT(hwRegistered_, Type) =                  \
        ::hw::registerComponent<Type>(Name, [](::hw::ClassBuilder<Type>& b) {            \
            HW_CONCAT(hwDescribe_, Type)(b);                                             \
        });                                                                              \
    static void HW_CONCAT(hwDescribe_, Type)([[maybe_unused]] ::hw::ClassBuilder<Type> & c)
