/*
 * Builds the data and cache folders from environment variables, reading them afresh on each call
 * and dropping relative entries in the XDG ones.
 */
#include "platform/os/UserFolders.h"

#include <cstdlib>
#include <string>

namespace hw {

namespace {

std::filesystem::path home() {
    const char* h = std::getenv("HOME");
    return h && *h ? std::filesystem::path(h) : std::filesystem::path();
}

std::filesystem::path absoluteOrEmpty(const std::string& p) {
    std::filesystem::path path(p);
    return path.is_absolute() ? path : std::filesystem::path();
}

}  // namespace

std::vector<std::filesystem::path> xdgDataFolders() {
    std::vector<std::filesystem::path> out;
    std::filesystem::path dataHome;
    if (const char* d = std::getenv("XDG_DATA_HOME"); d && *d) dataHome = absoluteOrEmpty(d);
    // A relative XDG_DATA_HOME comes back empty from the check, so it falls back here just as an
    // unset one does; without HOME no user folder is listed.
    if (dataHome.empty() && !home().empty()) dataHome = home() / ".local" / "share";
    if (!dataHome.empty()) out.push_back(dataHome);
    std::string dirs = "/usr/local/share:/usr/share";
    if (const char* d = std::getenv("XDG_DATA_DIRS"); d && *d) dirs = d;
    std::size_t start = 0;
    // "/a:b:/c" gives /a and /c: b is relative, and empty pieces drop out the same way.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        if (auto p = absoluteOrEmpty(dirs.substr(start, end - start)); !p.empty()) out.push_back(p);
        start = end + 1;
    }
    return out;
}

std::filesystem::path xdgCacheFolder() {
    if (const char* c = std::getenv("XDG_CACHE_HOME"); c && *c)
        if (auto p = absoluteOrEmpty(c); !p.empty()) return p;
    return home().empty() ? std::filesystem::path() : home() / ".cache";
}

}  // namespace hw
