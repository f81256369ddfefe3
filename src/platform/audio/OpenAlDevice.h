#pragma once
// The desktop's audio device on OpenAL Soft.
#include <filesystem>
#include <memory>

#include "platform/audio/AudioDevice.h"

namespace hw {

class Log;

/// Opens the default output. Where there is none (no sound card), OpenAL still mixes,
/// into no output, so sources behave as they would with sound; where OpenAL cannot run at
/// all, the silent device is returned. Either fallback is said once in `log`.
/// Setting ALSOFT_DRIVERS=null in the environment before the process starts selects
/// OpenAL's own null driver for the first attempt (OpenAL reads it once, at its first
/// use, so it cannot be switched to from inside the process afterwards).
std::unique_ptr<AudioDevice> makeOpenAlDevice(Log& log, const std::filesystem::path& soundsDir);

}  // namespace hw
