#include "platform/scene/SceneLibrary.h"

#include "platform/Scene.h"

namespace hw {

struct SceneDesc {};
struct SceneLibrary::Impl {};

SceneLibrary::SceneLibrary(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}
SceneLibrary::~SceneLibrary() = default;

std::shared_ptr<const SceneDesc> SceneLibrary::parseScene(const std::string& name, std::string& error) const {
    error = "scene files cannot be read yet: " + name;
    return nullptr;
}
std::shared_ptr<const SceneDesc> SceneLibrary::parseSceneText(const std::string&, const std::string& label,
                                                              std::string& error) const {
    error = "scene files cannot be read yet: " + label;
    return nullptr;
}
std::unique_ptr<Scene> SceneLibrary::build(const SceneDesc&, Runtime& runtime) const {
    return std::make_unique<Scene>(runtime, "");
}
SceneObject* SceneLibrary::instantiate(const TemplateRef& ref, Scene&, SceneObject*, const Vec3&, const Quat&,
                                       std::string& error) const {
    error = "templates cannot be read yet: " + ref.name;
    return nullptr;
}
std::vector<std::string> SceneLibrary::checkAll() const { return {}; }
std::vector<std::string> SceneLibrary::sceneNames() const { return {}; }

}  // namespace hw
