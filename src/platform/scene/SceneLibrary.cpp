/*
 * Turns scene names, scene text and template references into checked descriptions, and those into
 * live objects. A scene name goes through the kept copies if there are any, then file reading,
 * JSON parsing and checkSceneJson; building is a separate step that takes only the finished
 * description. Scene checks, text checks and template copies share one TemplateLibrary. Failures
 * come back as a null result with a message in `error`.
 */
#include "platform/scene/SceneLibrary.h"

#include <algorithm>
#include <optional>

#include "platform/Scene.h"
#include "platform/scene/CheckedSceneCache.h"
#include "platform/scene/JsonText.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneDesc.h"
#include "platform/scene/SceneParser.h"
#include "platform/scene/TemplateLibrary.h"

namespace hw {

struct SceneLibrary::Impl {
    explicit Impl(const std::filesystem::path& assets) : templates(assets / "templates") {}
    TemplateLibrary templates;
    // While empty, parseScene checks the files on each call and stores nothing.
    std::optional<CheckedSceneCache> kept;  ///< set by keepCheckedScenesIn
};

namespace {

std::string sceneLabel(const std::string& name) { return "scenes/" + name + ".json"; }

// "Mainmenu.json" -> "Mainmenu" for a text label, so a scene from text still has a name.
std::string nameFromLabel(const std::string& label) {
    std::filesystem::path p(label);
    // Only the last path part survives: "levels/Town.json" gives "Town", while a label without
    // that extension, such as "inline", is returned whole.
    return p.extension() == ".json" ? p.stem().string() : label;
}

// Names of the .json files in `dir` without the extension, sorted; with `subfolders`
// also those below it, named by their relative path ("frontend/MenuButton").
std::vector<std::string> jsonStems(const std::filesystem::path& dir, bool subfolders) {
    std::vector<std::string> out;
    auto take = [&](const std::filesystem::directory_entry& entry) {
        if (entry.path().extension() != ".json") return;
        std::error_code fileEc;
        // The error_code overload makes an entry that can't be queried count as not a file,
        // instead of throwing out of the listing.
        if (!entry.is_regular_file(fileEc)) return;
        std::filesystem::path rel = entry.path().lexically_relative(dir);
        rel.replace_extension();
        // generic_string writes '/' on every platform, so names from subfolders look the same on
        // Windows.
        out.push_back(rel.generic_string());
    };
    // A missing folder sets `ec`, so the loop never starts and the list is empty; an error midway
    // ends the walk with the names found so far.
    std::error_code ec;
    if (subfolders) {
        for (std::filesystem::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            take(*it);
    } else {
        for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) take(*it);
    }
    // Directory iteration order is unspecified; sorting keeps listings and checkAll's messages in
    // a stable order.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

// Impl reads the member assetsDir_, as the parameter has been moved from by then; this relies on
// assetsDir_ being declared before impl_.
SceneLibrary::SceneLibrary(std::filesystem::path assetsDir)
    : assetsDir_(std::move(assetsDir)), impl_(std::make_unique<Impl>(assetsDir_)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
SceneLibrary::~SceneLibrary() = default;

std::shared_ptr<const SceneDesc> SceneLibrary::parseScene(const std::string& name, std::string& error) const {
    // The name comes from game code or the console: it must stay a file in scenes/.
    if (!isPlainAssetName(name)) {
        error = "\"" + name + "\" is not a plain scene name";
        return nullptr;
    }
    if (impl_->kept)
        if (auto desc = impl_->kept->load(name)) return desc;
    std::string text;
    if (!readTextFile(assetsDir_ / "scenes" / (name + ".json"), text)) {
        error = sceneLabel(name) + ": no such scene file";
        return nullptr;
    }
    nlohmann::json doc;
    if (!parseJsonText(text, sceneLabel(name), doc, error)) return nullptr;
    auto desc = checkSceneJson(doc, sceneLabel(name), name, impl_->templates, error);
    // Only a scene that passed is stored, so a faulty one is checked again on each call and
    // reports its message each time.
    if (desc && impl_->kept) {
        // Every template read so far: those this scene placed or names are among them.
        std::vector<std::string> inputs{sceneLabel(name)};
        for (const std::string& t : impl_->templates.namesRead()) inputs.push_back(TemplateLibrary::label(t));
        impl_->kept->store(name, *desc, inputs);
    }
    return desc;
}

// Calling this again replaces the previous cache. Call it before parseScene runs on another
// thread, since `kept` is changed here without a lock.
void SceneLibrary::keepCheckedScenesIn(std::filesystem::path folder) { impl_->kept.emplace(std::move(folder), assetsDir_); }

std::shared_ptr<const SceneDesc> SceneLibrary::parseSceneText(const std::string& text, const std::string& label,
                                                              std::string& error) const {
    nlohmann::json doc;
    if (!parseJsonText(text, label, doc, error)) return nullptr;
    // Text goes straight to the check and is neither looked up in the kept scenes nor stored
    // there.
    return checkSceneJson(doc, label, nameFromLabel(label), impl_->templates, error);
}

std::unique_ptr<Scene> SceneLibrary::build(const SceneDesc& desc, Runtime& runtime) const {
    auto scene = std::make_unique<Scene>(runtime, desc.name);
    buildObjects(desc, *scene, nullptr);
    return scene;
}

SceneObject* SceneLibrary::instantiate(const TemplateRef& ref, Scene& scene, SceneObject* parent,
                                       const Vec3& position, const Quat& rotation, std::string& error) const {
    if (ref.empty()) {
        error = "no template named";
        return nullptr;
    }
    auto desc = checkTemplate(ref.name, impl_->templates, error);
    if (!desc) return nullptr;
    std::vector<SceneObject*> made = buildObjects(*desc, scene, parent);
    // The list is depth-first and a template has one root at index 0, so the first object made is
    // that root.
    SceneObject* root = made.front();
    // The given pose replaces the root's position and rotation from the template file; its scale
    // stays as written there.
    root->setPosition(position);
    root->setRotation(rotation);
    return root;
}

std::vector<std::string> SceneLibrary::checkAll() const {
    std::vector<std::string> faults;
    std::error_code ec;
    // Without this test a missing folder would list no scenes and pass as faultless.
    if (!std::filesystem::is_directory(assetsDir_ / "scenes", ec)) {
        faults.push_back((assetsDir_ / "scenes").string() + ": no scenes folder");
        return faults;
    }
    std::string error;
    for (const std::string& name : sceneNames())
        if (!parseScene(name, error)) faults.push_back(error);
    for (const std::string& name : templateNames())
        if (!checkTemplate(name, impl_->templates, error)) faults.push_back(error);
    return faults;
}

std::vector<std::string> SceneLibrary::sceneNames() const { return jsonStems(assetsDir_ / "scenes", false); }
std::vector<std::string> SceneLibrary::templateNames() const { return jsonStems(assetsDir_ / "templates", true); }

}  // namespace hw
