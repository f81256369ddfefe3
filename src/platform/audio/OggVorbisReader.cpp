/*
 * Wraps libvorbisfile in a stream: open() checks format and length once, read() then decodes
 * 16-bit samples in order, and rewind() returns to the start. The two free functions each open a
 * stream for the length of one call. A failed open gives a null result and an error text; a
 * decoding failure ends read() early and is kept in error(), so a short read alone does not tell
 * the end from damage.
 */
#include "platform/audio/OggVorbisReader.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>

namespace hw {

struct OggVorbisStream::File {
    OggVorbis_File vf{};
    ~File() { ov_clear(&vf); }
};

// Defaulted here, where File is complete, because unique_ptr needs that to delete it.
OggVorbisStream::~OggVorbisStream() = default;

std::unique_ptr<OggVorbisStream> OggVorbisStream::open(const std::filesystem::path& file, std::string& error) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    auto stream = std::unique_ptr<OggVorbisStream>(new OggVorbisStream);
    stream->file_ = std::make_unique<File>();
    // On success the decoder owns the FILE and closes it in ov_clear.
    if (ov_open_callbacks(f, &stream->file_->vf, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
        std::fclose(f);  // a failed open leaves the file to us (and its state cleared)
        error = file.filename().string() + ": not an Ogg Vorbis file";
        return nullptr;
    }
    OggVorbis_File& vf = stream->file_->vf;
    const vorbis_info* vi = ov_info(&vf, -1);
    const ogg_int64_t frames = ov_pcm_total(&vf, -1);
    if (!vi || (vi->channels != 1 && vi->channels != 2) || vi->rate <= 0 || vi->rate > 192000) {
        error = file.filename().string() + ": only mono or stereo Ogg Vorbis is played";
        return nullptr;
    }
    // info_.frames is 32-bit, so a longer file is refused; ov_pcm_total gives a negative value
    // when the length is unknown.
    if (frames <= 0 || frames > 0xffffffffLL) {
        error = file.filename().string() + ": holds no samples (or its length cannot be read)";
        return nullptr;
    }
    stream->info_.sampleRate = static_cast<int>(vi->rate);
    stream->info_.channels = vi->channels;
    stream->info_.bitsPerSample = 16;
    stream->info_.frames = static_cast<std::uint32_t>(frames);
    return stream;
}

std::size_t OggVorbisStream::read(std::span<std::int16_t> out) {
    const std::size_t frameBytes = static_cast<std::size_t>(info_.channels) * sizeof(std::int16_t);
    std::size_t bytes = 0;
    // Whole frames only: room for 5 stereo samples gives 2 frames, 8 bytes, and the fifth sample
    // stays untouched.
    const std::size_t want = (out.size() / info_.channels) * frameBytes;
    auto* dst = reinterpret_cast<char*>(out.data());
    int section = 0;
    // ov_read may return fewer bytes than asked for, so it is called until the buffer is full.
    while (bytes < want) {
        const long n = ov_read(&file_->vf, dst + bytes, static_cast<int>(want - bytes), 0, 2, 1, &section);
        if (n == 0) break;  // end of file
        if (n == OV_HOLE) continue;  // a gap in the data: skip it and go on
        if (n < 0) {
            error_ = "the file is damaged";
            break;
        }
        bytes += static_cast<std::size_t>(n);
    }
    return bytes / frameBytes;
}

bool OggVorbisStream::rewind() { return ov_pcm_seek(&file_->vf, 0) == 0; }

std::optional<WavInfo> readOggVorbisInfo(const std::filesystem::path& file, std::string& error) {
    auto stream = OggVorbisStream::open(file, error);
    if (!stream) return std::nullopt;
    return stream->info();
}

std::optional<WavData> readOggVorbis(const std::filesystem::path& file, std::string& error) {
    auto stream = OggVorbisStream::open(file, error);
    if (!stream) return std::nullopt;
    WavData data;
    data.info = stream->info();
    data.samples.resize(static_cast<std::size_t>(data.info.frames) * data.info.channels);
    const std::size_t got = stream->read(data.samples);
    if (!stream->error().empty()) {
        error = file.filename().string() + ": " + stream->error();
        return std::nullopt;
    }
    // Gaps in the data can leave fewer frames than ov_pcm_total announced, so length and samples
    // shrink to what was decoded.
    data.info.frames = static_cast<std::uint32_t>(got);
    data.samples.resize(got * data.info.channels);
    return data;
}

}  // namespace hw
