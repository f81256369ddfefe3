#pragma once
// References to scene objects and components in console commands.
//
//   /Canvas/PauseDialog        the object at that path (active or not)
//   #Player                    the first active object tagged "Player"
//   @doorOpen                  the first doorOpen component (on an active object if any)
//   @doorOpen.busDoor          what that field of it refers to (object or component)
//   @doorOpen.lvl5men[0]       an entry of an array field
//   ...:BezierMover            followed by a class: that component on the object
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hw {
class Scene;
class SceneObject;
class Component;
}  // namespace hw

namespace hw::console {

struct RefSpec {
    enum class Base { Path, Tag, Class };
    Base base = Base::Path;
    std::string name;       ///< path, tag or class name
    std::string field;      ///< for Class: the field followed, or empty
    std::optional<std::size_t> index;
    std::string component;  ///< the class after ':', or empty
};

/// Reads the form of a REF; nullopt (and `error` set) when it is malformed.
std::optional<RefSpec> parseRef(std::string_view text, std::string& error);

/// What a REF names: always an object; a component when the REF names one.
struct Target {
    SceneObject* object = nullptr;
    Component* component = nullptr;
};

/// Resolves `text` in `scene`; nullopt (and `error` naming the REF) when it names nothing.
std::optional<Target> resolveRef(const Scene& scene, std::string_view text, std::string& error);

}  // namespace hw::console
