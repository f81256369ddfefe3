/*
 * Decides where a screenshot goes and writes it there, with a fallback at both steps.
 * screenShotFolder tries the setting, then a subfolder of the pictures folder found through the
 * XDG environment and user-dirs.dirs, then the data folder. saveScreenShot names the picture from
 * its size and time and tries the data folder when the first write fails. The folder checks report
 * failure as an empty path, not an exception.
 */
#include "frontend/ScreenShotFile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/Log.h"
#include "platform/render/ImageFile.h"

namespace hw::frontend {

std::string screenShotName(std::string_view folder, int width, int height, const std::tm& when) {
    char stamp[64];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 2024-01.
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", when.tm_year + 1900, when.tm_mon + 1,
                  when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
    return std::string(folder) + "/screen_" + std::to_string(width) + "x" + std::to_string(height) + "_" + stamp +
           ".png";
}

namespace {

std::filesystem::path absoluteFolder(const std::string& value) {
    std::filesystem::path p(value);
    std::error_code ec;
    // The error_code overload makes an unreadable path count as no folder instead of throwing.
    if (p.is_absolute() && std::filesystem::is_directory(p, ec)) return p;
    return {};
}

}  // namespace

std::filesystem::path xdgPicturesFolder() {
    const char* home = std::getenv("HOME");
    const std::string homeDir = home ? home : "";
    auto usable = [&](std::string value) -> std::filesystem::path {
        if (value.starts_with("$HOME")) {
            if (homeDir.empty()) return {};
            // Five characters are "$HOME", so with HOME=/home/me, "$HOME/Pictures" becomes
            // "/home/me/Pictures".
            value = homeDir + value.substr(5);
        }
        std::filesystem::path p = absoluteFolder(value);
        // A user-dirs entry set to the home folder itself means "no such folder".
        if (!p.empty() && !homeDir.empty() && std::filesystem::path(value).lexically_normal() ==
                                                  std::filesystem::path(homeDir + "/").lexically_normal())
            return {};
        return p;
    };
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env) {
        // An unusable variable is not final: the search goes on to the configuration file.
        if (auto p = usable(env); !p.empty()) return p;
    }
    std::filesystem::path config;
    if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && std::filesystem::path(c).is_absolute())
        config = c;
    else if (!homeDir.empty())
        config = std::filesystem::path(homeDir) / ".config";
    else
        return {};
    std::ifstream in(config / "user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        if (!line.starts_with(key)) continue;
        std::string value = line.substr(key.size());
        // The length test keeps a lone quote from counting as both ends, which would make size() -
        // 2 wrap around.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // The first matching line decides, even when its folder turns out unusable.
        return usable(value);
    }
    return {};
}

std::filesystem::path screenShotFolder(std::string_view setting, const std::filesystem::path& dataFolder) {
    if (auto p = absoluteFolder(std::string(setting)); !p.empty()) return p;
    if (auto pictures = xdgPicturesFolder(); !pictures.empty()) {
        std::error_code ec;
        // Creation may fail quietly; the is_directory test below decides whether the folder is
        // used.
        std::filesystem::create_directories(pictures / "haulway", ec);
        if (std::filesystem::is_directory(pictures / "haulway", ec)) return pictures / "haulway";
    }
    return dataFolder;
}

std::tm localNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string saveScreenShot(std::string_view folder, const std::filesystem::path& dataFolder, int width,
                           int height, const std::vector<unsigned char>& rgba, const std::tm& when, Log& log) {
    const std::string name = screenShotName(folder, width, height, when);
    if (writeImage(name, width, height, rgba)) return name;
    // Without this exit an empty data folder would give the fallback name "/screen_...", in the
    // root folder.
    if (dataFolder.empty()) {
        log.line("screenshot: cannot write " + name + " and there is no data folder; nothing saved");
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    const std::string fallback = screenShotName(dataFolder.string(), width, height, when);
    if (writeImage(fallback, width, height, rgba)) {
        log.line("screenshot: folder \"" + std::string(folder) + "\" cannot be written; saved in the data folder " +
                 dataFolder.string() + " instead");
        return fallback;
    }
    log.line("screenshot: cannot write " + name + " nor " + fallback + "; nothing saved");
    return {};
}

}  // namespace hw::frontend
