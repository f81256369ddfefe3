/*
 * Chooses the data folder by listing candidates in order of preference and probing the disk for
 * each; an explicit choice or the built-in fallback is returned unprobed.
 */
#include "app/AssetsFolder.h"

#include <system_error>

namespace app {

namespace {
// An empty path is refused first, since joining it with "scenes" would probe the current
// directory. The error code makes an unreadable folder count as a no instead of throwing.
bool holdsAssets(const std::filesystem::path& folder) {
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(folder / "scenes", ec);
}
}  // namespace

std::filesystem::path findAssets(const std::string& option, const char* environment,
                                 const std::filesystem::path& executable,
                                 const std::vector<std::filesystem::path>& dataFolders,
                                 const std::filesystem::path& builtIn) {
    // What the player names is used as it stands (a wrong folder says so when loading).
    if (!option.empty()) return option;
    if (environment && *environment) return environment;
    std::vector<std::filesystem::path> candidates;
    if (!executable.empty()) {
        const std::filesystem::path bin = executable.parent_path();
        // For /usr/bin/haulway this gives /usr/share/haulway/assets, then /usr/bin/assets.
        candidates.push_back(bin.parent_path() / "share" / "haulway" / "assets");
        candidates.push_back(bin / "assets");
    }
    for (const auto& d : dataFolders) candidates.push_back(d / "haulway" / "assets");
    for (const auto& c : candidates)
        if (holdsAssets(c)) return c;
    return builtIn;
}

std::filesystem::path executablePath() {
    std::error_code ec;
    // On Linux this link leads to the running program's file.
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : p;
}

}  // namespace app
