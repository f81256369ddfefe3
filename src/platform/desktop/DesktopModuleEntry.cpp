// The entry point of haulway-desktop.so: its table of what the program may call.
#include "platform/audio/OpenAlDevice.h"
#include "platform/desktop/DesktopModule.h"
#include "platform/desktop/DesktopWindow.h"

extern "C" __attribute__((visibility("default"))) const hw::DesktopModule* haulway_desktop_module() {
    static const hw::DesktopModule module{hw::kDesktopModuleVersion, &hw::runDesktop, &hw::desktopSize,
                                          &hw::makeOpenAlDevice};
    return &module;
}
