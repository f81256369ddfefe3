#pragma once
// Reads Ogg Vorbis files (mono or stereo) through libvorbisfile: the game's music and
// long ambience are stored this way, compressed. A damaged or foreign file gives a
// one-line error instead of data; nothing here throws.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/audio/WavReader.h"

namespace hw {

/// A file decoded piece by piece (music streams instead of being held whole).
class OggVorbisStream {
public:
    /// Opens `file`; nullptr and `error` set when it is not a playable Ogg Vorbis file.
    static std::unique_ptr<OggVorbisStream> open(const std::filesystem::path& file, std::string& error);
    ~OggVorbisStream();
    OggVorbisStream(const OggVorbisStream&) = delete;
    OggVorbisStream& operator=(const OggVorbisStream&) = delete;

    const WavInfo& info() const { return info_; }
    /// Decodes up to out.size() / channels frames into `out` (interleaved 16-bit);
    /// returns the frames written, 0 at the end of the file or on a decoding error
    /// (then error() says which).
    std::size_t read(std::span<std::int16_t> out);
    /// Back to the first sample; false when the file cannot seek.
    bool rewind();
    const std::string& error() const { return error_; }

private:
    OggVorbisStream() = default;
    struct File;
    std::unique_ptr<File> file_;
    WavInfo info_;
    std::string error_;
};

/// Format and length only.
std::optional<WavInfo> readOggVorbisInfo(const std::filesystem::path& file, std::string& error);
/// The whole file decoded.
std::optional<WavData> readOggVorbis(const std::filesystem::path& file, std::string& error);

}  // namespace hw
