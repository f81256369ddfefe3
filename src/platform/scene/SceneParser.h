#pragma once
// JSON to a checked description. Everything is checked before anything is built:
// component classes, fields and their value types, references (objects, components,
// templates, bound operations), template placements with their overrides and cycles.
// The first fault becomes one line: "<file>: <object path>: <Class>.<field>: <what>".
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/SceneDesc.h"
#include "platform/scene/TemplateLibrary.h"

namespace hw {

/// Checks a scene document `{"objects": [...]}`; `label` names the file in messages.
std::shared_ptr<const SceneDesc> checkSceneJson(const nlohmann::json& doc, const std::string& label,
                                                const std::string& sceneName, const TemplateLibrary& templates,
                                                std::string& error);

/// Checks templates/<name>.json on its own: one object, paths relative to its root.
std::shared_ptr<const SceneDesc> checkTemplate(const std::string& name, const TemplateLibrary& templates,
                                               std::string& error);

}  // namespace hw
