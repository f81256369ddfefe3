#pragma once
// Reads RIFF/WAVE files holding 16-bit PCM, mono or stereo: the only kind of clip the
// game ships (tools/make_sounds writes them). Anything else, or a damaged file, gives a
// one-line error instead of data; nothing here throws or reads past the file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hw {

struct WavInfo {
    int sampleRate = 0;
    int channels = 0;       ///< 1 or 2
    int bitsPerSample = 0;  ///< always 16 once accepted
    std::uint32_t frames = 0;  ///< samples per channel

    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

struct WavData {
    WavInfo info;
    std::vector<std::int16_t> samples;  ///< interleaved, frames * channels values
};

/// Format and length only (the data chunk is checked for size, not read).
std::optional<WavInfo> readWavInfo(const std::filesystem::path& file, std::string& error);
/// Format, length and samples.
std::optional<WavData> readWav(const std::filesystem::path& file, std::string& error);

}  // namespace hw
