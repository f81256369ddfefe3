#include "frontend/ScreenShotFile.h"

#include <cstdio>
#include <system_error>

#include "platform/Log.h"
#include "platform/render/ImageFile.h"

namespace hw::frontend {

std::string screenShotName(std::string_view folder, int width, int height, const std::tm& when) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", when.tm_year + 1900, when.tm_mon + 1,
                  when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
    return std::string(folder) + "/screen_" + std::to_string(width) + "x" + std::to_string(height) + "_" + stamp +
           ".png";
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
