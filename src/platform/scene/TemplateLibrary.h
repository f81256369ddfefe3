#pragma once
// The template files of an assets folder, read once and kept: the JSON of each file for
// the parser (scenes place templates), and the checked description of each for run-time
// copies. Every member is safe to call from several threads at once.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/SceneDesc.h"

namespace hw {

class TemplateLibrary {
public:
    explicit TemplateLibrary(std::filesystem::path templatesDir) : dir_(std::move(templatesDir)) {}

    struct Source {
        std::shared_ptr<const nlohmann::json> doc;  ///< null when the file is missing or malformed
        bool missing = false;                       ///< no such template
        std::string error;                          ///< the one-line message when doc is null
    };
    /// The parsed JSON of templates/<name>.json.
    Source source(const std::string& name) const;
    bool exists(const std::string& name) const { return !source(name).missing; }

    /// The checked description kept by remember(), or null.
    std::shared_ptr<const SceneDesc> checked(const std::string& name) const;
    void remember(const std::string& name, std::shared_ptr<const SceneDesc> desc) const;

    /// Names of the template files read so far (those found), sorted.
    std::vector<std::string> namesRead() const;

    const std::filesystem::path& dir() const { return dir_; }
    static std::string label(const std::string& name) { return "templates/" + name + ".json"; }

private:
    std::filesystem::path dir_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, Source> sources_;
    mutable std::map<std::string, std::shared_ptr<const SceneDesc>> checked_;
};

}  // namespace hw
