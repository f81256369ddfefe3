/*
 * Serves template JSON by name from a cache, going to disk only when the name has no entry yet.
 * Failures are cached like successes, so a file added or corrected later is not noticed by the
 * same library object. Checked descriptions sit in a second map that source() never fills; callers
 * hand them in through remember() and get them back from checked(). One mutex guards both maps.
 */
#include "platform/scene/TemplateLibrary.h"

#include "platform/scene/JsonText.h"

namespace hw {

TemplateLibrary::Source TemplateLibrary::source(const std::string& name) const {
    {
        std::lock_guard lock(mutex_);
        auto it = sources_.find(name);
        if (it != sources_.end()) return it->second;
    }
    // Read outside the lock; two threads reading the same file at once keep the first.
    Source s;
    std::string text;
    // The name is tested before it becomes part of a path, so a rejected one never reaches the
    // disk.
    if (!isTemplateAssetName(name)) {
        s.missing = true;
        s.error = "'" + name + "' is not a plain template name";
    } else if (!readTextFile(dir_ / (name + ".json"), text)) {
        s.missing = true;
        s.error = "unknown template '" + name + "' (no file " + label(name) + ")";
    } else {
        auto doc = std::make_shared<nlohmann::json>();
        // A malformed file leaves doc null but missing false, so exists() and namesRead() still
        // count it.
        if (parseJsonText(text, label(name), *doc, s.error)) s.doc = std::move(doc);
    }
    std::lock_guard lock(mutex_);
    return sources_.emplace(name, std::move(s)).first->second;
}

std::vector<std::string> TemplateLibrary::namesRead() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [name, source] : sources_)
        if (!source.missing) out.push_back(name);
    return out;
}

std::shared_ptr<const SceneDesc> TemplateLibrary::checked(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = checked_.find(name);
    return it == checked_.end() ? nullptr : it->second;
}

void TemplateLibrary::remember(const std::string& name, std::shared_ptr<const SceneDesc> desc) const {
    std::lock_guard lock(mutex_);
    // emplace does not replace, so the first description kept for a name stays.
    checked_.emplace(name, std::move(desc));
}

}  // namespace hw
