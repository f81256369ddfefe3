#pragma once
// Reading a JSON asset: the file's text, and a parse that reports a malformed file as
// one line with the line and column of the fault. Private to the scene loader.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace hw {

/// Reads a whole file; false when it cannot be opened.
bool readTextFile(const std::filesystem::path& path, std::string& text);

/// Parses `text`; on a fault returns false and sets `error` to
/// "<label>: line L, column C: malformed JSON: <what the parser expected>".
bool parseJsonText(const std::string& text, const std::string& label, nlohmann::json& out, std::string& error);

/// "a string", "an array of 2 values", "null"...: what a JSON value is, for messages.
std::string describeJson(const nlohmann::json& value);

/// A scene or template name that stays a plain file name inside its folder: no
/// separators, no "..", no leading dot, printable characters only.
bool isPlainAssetName(const std::string& name);

/// A template name: plain names joined by '/' ("frontend/MenuButton"), so templates can
/// be kept in subfolders of templates/ without a name ever reaching outside it.
bool isTemplateAssetName(const std::string& name);

}  // namespace hw
