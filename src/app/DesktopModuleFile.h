#pragma once
// Finding and opening haulway-desktop.so, the window-and-sound module (see
// platform/desktop/DesktopModule.h): beside the program (the build folder), else in the
// installed lib folder (../lib/haulway beside bin/).
#include <filesystem>
#include <string>
#include <vector>

namespace hw {
struct DesktopModule;
}

namespace app {

/// Where the module is looked for, in order, for the program at `executable`.
std::vector<std::filesystem::path> desktopModuleCandidates(const std::filesystem::path& executable);

/// The first candidate that exists; empty when none does.
std::filesystem::path findDesktopModule(const std::filesystem::path& executable);

/// Opens the module (once; it stays loaded for the rest of the process) and returns its
/// table, or null with `error` saying what is missing or wrong and where it looked.
const hw::DesktopModule* openDesktopModule(const std::filesystem::path& executable, std::string& error);

}  // namespace app
