/*
 * Loads models by name on first request and keeps each outcome, so later requests share one
 * object. releaseArrays empties a cached model, and forgetReleased then drops it so that the next
 * find reads the file again.
 */
#include "platform/render/ModelLibrary.h"

#include "platform/Log.h"
#include "platform/render/GltfLoader.h"
#include "platform/scene/JsonText.h"

namespace hw {

std::filesystem::path ModelLibrary::fileOf(const std::string& name) const {
    if (!isPlainAssetName(name)) return {};
    return dir_ / (name + ".glb");
}

std::shared_ptr<const ModelData> ModelLibrary::find(const std::string& name, Log& log) {
    if (name.empty()) return nullptr;
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    std::shared_ptr<ModelData> model;
    const std::filesystem::path file = fileOf(name);
    std::string error;
    if (file.empty()) {
        log.line("models: '" + name + "' is not a plain model name; nothing drawn");
    } else if (auto data = loadGltfFile(file, error)) {
        model = std::make_shared<ModelData>(std::move(*data));
    } else {
        log.line("models: '" + name + "' unusable: " + error + "; nothing drawn");
    }
    // A failure is stored as null, so it is logged once and not retried on later calls.
    cache_.emplace(name, model);
    return model;
}

void ModelLibrary::releaseArrays(const ModelData& model) {
    for (auto& [name, m] : cache_)
        if (m.get() == &model) m->releaseArrays();
}

void ModelLibrary::forgetReleased() {
    // Null entries stay, and a dropped model lives on while others still hold it.
    std::erase_if(cache_, [](const auto& entry) { return entry.second && entry.second->arraysReleased; });
}

}  // namespace hw
