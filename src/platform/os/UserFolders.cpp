#include "platform/os/UserFolders.h"

#include <cstdlib>
#include <fstream>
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

// XDG_PICTURES_DIR="$HOME/Pictures" in user-dirs.dirs ($HOME is the only variable allowed).
std::filesystem::path fromUserDirs(const std::filesystem::path& file, const std::filesystem::path& homeDir) {
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) {
            if (homeDir.empty()) return {};
            return homeDir / std::filesystem::path(value.substr(5)).relative_path();
        }
        return absoluteOrEmpty(value);
    }
    return {};
}

}  // namespace

std::filesystem::path picturesFolder() {
    std::filesystem::path base;
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env) base = absoluteOrEmpty(env);
    const std::filesystem::path h = home();
    if (base.empty()) {
        std::filesystem::path config;
        if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c) config = absoluteOrEmpty(c);
        if (config.empty() && !h.empty()) config = h / ".config";
        if (!config.empty()) base = fromUserDirs(config / "user-dirs.dirs", h);
    }
    if (base.empty() && !h.empty()) base = h / "Pictures";
    return base.empty() ? base : base / "Haulway";
}

std::vector<std::filesystem::path> xdgDataFolders() {
    std::vector<std::filesystem::path> out;
    std::filesystem::path dataHome;
    if (const char* d = std::getenv("XDG_DATA_HOME"); d && *d) dataHome = absoluteOrEmpty(d);
    if (dataHome.empty() && !home().empty()) dataHome = home() / ".local" / "share";
    if (!dataHome.empty()) out.push_back(dataHome);
    std::string dirs = "/usr/local/share:/usr/share";
    if (const char* d = std::getenv("XDG_DATA_DIRS"); d && *d) dirs = d;
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        if (auto p = absoluteOrEmpty(dirs.substr(start, end - start)); !p.empty()) out.push_back(p);
        start = end + 1;
    }
    return out;
}

}  // namespace hw
