#pragma once
// Scene files and templates: reading, checking and building them.
//
// assets/scenes/<name>.json holds a scene; assets/templates/<name>.json an object that
// scenes place and that game code copies at run time. Parsing checks the whole file
// before anything is built and reports the first fault as one message naming the file,
// the object path, the component, the field and what was expected.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Registry.h"

namespace hw {

class Scene;
class SceneObject;
class Runtime;
struct SceneDesc;    // a checked scene, ready to build (scene/SceneDesc.h)
struct ObjectDesc;   // one checked object of it (children follow their parent)

class SceneLibrary {
public:
    explicit SceneLibrary(std::filesystem::path assetsDir);
    ~SceneLibrary();

    const std::filesystem::path& assetsDir() const { return assetsDir_; }

    /// Reads and checks assets/scenes/<name>.json. Safe to call from another thread.
    /// On a fault returns nullptr and sets `error` to the one-line message.
    std::shared_ptr<const SceneDesc> parseScene(const std::string& name, std::string& error) const;
    /// Checks scene text directly (tests); `label` stands for the file name in messages.
    std::shared_ptr<const SceneDesc> parseSceneText(const std::string& text, const std::string& label,
                                                    std::string& error) const;
    /// Builds the objects and components of a checked scene and sets their fields.
    /// No entry point runs; the runtime activates the scene afterwards.
    std::unique_ptr<Scene> build(const SceneDesc& desc, Runtime& runtime) const;

    /// Copies template `ref` into `scene` under `parent` (or at the root) at the given
    /// world pose; no entry point runs. nullptr (and `error` set) if it cannot be read.
    SceneObject* instantiate(const TemplateRef& ref, Scene& scene, SceneObject* parent,
                             const Vec3& position, const Quat& rotation, std::string& error) const;

    /// Keeps every scene checked by parseScene in `folder`, and reads a scene kept there
    /// by an earlier run instead of checking its files again while none of them has
    /// changed (scene/CheckedSceneCache.h). Off until called.
    void keepCheckedScenesIn(std::filesystem::path folder);

    /// Checks every scene and template; returns one message per faulty file.
    std::vector<std::string> checkAll() const;
    /// Names of the scene files present (without ".json"), sorted.
    std::vector<std::string> sceneNames() const;
    /// Names of the template files present (without ".json"), sorted.
    std::vector<std::string> templateNames() const;

private:
    struct Impl;
    std::filesystem::path assetsDir_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hw
