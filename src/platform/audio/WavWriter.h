#pragma once
// Writes 16-bit PCM RIFF/WAVE files (the sound generator and tests use it).
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace hw {

/// `samples` are interleaved when `channels` is 2. Returns false and sets `error` when the
/// file cannot be written.
bool writeWav16(const std::filesystem::path& file, int sampleRate, int channels,
                std::span<const std::int16_t> samples, std::string& error);

}  // namespace hw
