#pragma once
// Encodes Ogg Vorbis files (the sound generator writes the music this way). The same
// samples and quality always give the same bytes: the stream's serial number is fixed.
#include <filesystem>
#include <span>
#include <string>

namespace hw {

/// `samples` are -1..1, interleaved when `channels` is 2; `quality` is Vorbis's VBR
/// quality, -0.1 (smallest) .. 1. Returns false and sets `error` when the file cannot be
/// written or the encoder refuses the format.
bool writeOggVorbis(const std::filesystem::path& file, int sampleRate, int channels, std::span<const float> samples,
                    float quality, std::string& error);

}  // namespace hw
