#pragma once
// The window, the GL renderer, ImGui and the OpenAL device are built as a module of their
// own (haulway-desktop.so), opened only when a window or a sound device is wanted: a
// headless run never maps SDL2, OpenAL, GL and the sixty libraries they pull in. The
// module resolves the engine's own symbols from the program that opens it, so both must
// come from one build; `version` guards against a module left over from another.
#include <filesystem>
#include <memory>

#include "platform/desktop/DesktopApp.h"

namespace hw {

class AudioDevice;
class Log;

/// Bumped whenever this table or a type it passes changes shape.
constexpr int kDesktopModuleVersion = 1;

struct DesktopModule {
    int version = kDesktopModuleVersion;
    int (*runDesktop)(Runtime& runtime, DesktopOptions options) = nullptr;
    bool (*desktopSize)(int& width, int& height) = nullptr;
    std::unique_ptr<AudioDevice> (*makeAudioDevice)(Log& log, const std::filesystem::path& soundsDir) = nullptr;
};

}  // namespace hw

/// The module's one entry point, looked up by name.
extern "C" const hw::DesktopModule* haulway_desktop_module();
