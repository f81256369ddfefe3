#pragma once
// The models of the assets' models folder, each loaded once, the first time something
// asks for it, and shared from then on (for the life of the runtime, across scenes). A
// model is named after its file without the extension ("city_bus" is
// models/city_bus.glb). One that is missing or broken is logged once and stays
// unusable. Nothing is loaded until asked for: a headless run that draws nothing
// never reads a model.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/render/ModelData.h"

namespace hw {

class Log;

class ModelLibrary {
public:
    explicit ModelLibrary(std::filesystem::path modelsDir) : dir_(std::move(modelsDir)) {}

    const std::filesystem::path& modelsDir() const { return dir_; }
    /// The file a model name stands for; empty when the name is not a plain file name.
    std::filesystem::path fileOf(const std::string& name) const;
    /// The model, loaded on first use; null when it cannot be (logged once). An empty
    /// name is "no model": null, nothing logged.
    std::shared_ptr<const ModelData> find(const std::string& name, Log& log);
    /// Frees the vertex, index and pixel arrays of a model this library gave out, once a
    /// renderer has them on the GPU (ModelData::releaseArrays). Other models: nothing.
    void releaseArrays(const ModelData& model);
    /// Forgets the models whose arrays were freed, so that the next find reads the file
    /// again (for a renderer that has not uploaded them).
    void forgetReleased();
    /// How many models have been asked for (loaded or not).
    std::size_t size() const { return cache_.size(); }

private:
    std::filesystem::path dir_;
    std::map<std::string, std::shared_ptr<ModelData>, std::less<>> cache_;
};

}  // namespace hw
