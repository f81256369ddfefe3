#pragma once
// What the autopilot looks for in a scene, as a player sees it: the button on screen
// that does a given thing, and the objects that a game component's fields name (it
// reaches game components only through the registry, by class and field name).
#include <optional>
#include <string_view>
#include <vector>

namespace hw {
struct FieldInfo;
class Button;
class Component;
class Scene;
class SceneObject;
}  // namespace hw

namespace hw::autopilot {

/// The first usable button (on screen, enabled, interactable), in scene order, that has a
/// press, release or click event bound to `operation` (with `argument`, when given).
Button* buttonFor(const Scene& scene, std::string_view operation, std::optional<int> argument = std::nullopt);

/// The objects an object or object-array field of `component` names (empty entries
/// kept as nullptr); empty when there is no such field.
std::vector<SceneObject*> objectsIn(const Component& component, std::string_view field);

/// `component`'s object field `field` (the first entry of an array), or nullptr.
SceneObject* objectIn(const Component& component, std::string_view field);

/// `component`'s number or flag field `field` (a flag reads 1 or 0), or nullopt when it
/// has no such field.
std::optional<float> numberIn(const Component& component, std::string_view field);
/// The same for a field of `component`'s class already looked up (null: no such field).
std::optional<float> numberIn(const Component& component, const FieldInfo* field);

}  // namespace hw::autopilot
