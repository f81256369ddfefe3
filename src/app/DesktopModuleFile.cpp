/*
 * Finds the window-and-sound shared library by its place relative to the program, loads it and
 * returns the table that its one exported entry function hands out. The opening step takes the
 * first candidate that is a regular file, and when there is none it names the same candidates in
 * its message. Failures come back as null with the text in `error`.
 */
#include "app/DesktopModuleFile.h"

#include <dlfcn.h>

#include <system_error>

#include "platform/desktop/DesktopModule.h"

// HAULWAY_DESKTOP_MODULE (the file's name) and HAULWAY_DESKTOP_MODULE_DIR (the installed
// module's folder relative to the installed program's) come from the build.

namespace app {

std::vector<std::filesystem::path> desktopModuleCandidates(const std::filesystem::path& executable) {
    // A bare program name has an empty parent path, so both candidates are then relative to the
    // current directory.
    const std::filesystem::path bin = executable.parent_path();
    return {bin / HAULWAY_DESKTOP_MODULE, (bin / HAULWAY_DESKTOP_MODULE_DIR / HAULWAY_DESKTOP_MODULE).lexically_normal()};
}

std::filesystem::path findDesktopModule(const std::filesystem::path& executable) {
    // The error_code overload keeps an unreadable folder from throwing: that candidate just counts
    // as absent.
    std::error_code ec;
    for (const auto& c : desktopModuleCandidates(executable))
        if (std::filesystem::is_regular_file(c, ec)) return c;
    return {};
}

const hw::DesktopModule* openDesktopModule(const std::filesystem::path& executable, std::string& error) {
    const std::filesystem::path file = findDesktopModule(executable);
    if (file.empty()) {
        const auto places = desktopModuleCandidates(executable);
        error = "the window and sound module " HAULWAY_DESKTOP_MODULE " is missing (looked for " +
                places[0].string() + " and " + places[1].string() +
                "); reinstall haulway, or run without a window (--headless)";
        return nullptr;
    }
    // Never closed: the window's and the sound device's code runs until the process ends.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW makes an unresolved function fail here, not at its first call in mid-game.
    if (!handle) {
        const char* why = dlerror();
        error = "cannot open " + file.string() + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    using Entry = const hw::DesktopModule* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, "haulway_desktop_module"));
    const hw::DesktopModule* module = entry ? entry() : nullptr;
    // The version is compared before the table is handed out, so a module with another layout is
    // never used.
    if (!module || module->version != hw::kDesktopModuleVersion) {
        error = file.string() + " is not the window module of this build of haulway (version " +
                (module ? std::to_string(module->version) : std::string("none")) + ", this program needs " +
                std::to_string(hw::kDesktopModuleVersion) + ")";
        return nullptr;
    }
    return module;
}

}  // namespace app
