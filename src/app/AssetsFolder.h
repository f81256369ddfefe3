#pragma once
// Where the game's data (scenes, templates, sounds, settings.json) is found: the folder
// given on the command line or in HAULWAY_ASSETS, else next to the program as installed
// (../share/haulway/assets beside bin/), else haulway/assets in the XDG data folders,
// else the source tree the program was built from.
#include <filesystem>
#include <string>
#include <vector>

namespace app {

/// The first candidate holding a scenes folder, in the order above. `builtIn` is the
/// source tree's folder; it is the answer when nothing else holds the data (so the
/// error a missing folder gives names it).
std::filesystem::path findAssets(const std::string& option, const char* environment,
                                 const std::filesystem::path& executable,
                                 const std::vector<std::filesystem::path>& dataFolders,
                                 const std::filesystem::path& builtIn);

/// This program's own file, or empty when the system cannot say.
std::filesystem::path executablePath();

}  // namespace app
