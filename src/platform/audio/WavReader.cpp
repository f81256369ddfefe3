/*
 * Both public readers run the same chunk walk, parse(), which checks the RIFF/WAVE header, takes
 * the format from the "fmt " chunk and finishes at the first "data" chunk. readWavInfo() passes no
 * sample buffer and gets just the format and frame count, while readWav() passes one to be filled.
 * The format has to come before the data, because the frame count is worked out from its block
 * alignment. A failure gives an empty optional and a message in `error`.
 */
#include "platform/audio/WavReader.h"

#include <fstream>
#include <system_error>

namespace hw {

namespace {

// Builds the value from single bytes, so the host's byte order does not matter: 44 AC 00 00 (hex)
// gives 44100.
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Walks the chunks of the file; reads the samples only when `samples` is given.
std::optional<WavInfo> parse(const std::filesystem::path& file, std::vector<std::int16_t>* samples,
                             std::string& error) {
    const std::string name = file.filename().string();
    std::error_code ec;
    // The size is taken up front so that chunk lengths can be checked against it before samples
    // are allocated or read.
    const std::uintmax_t fileSize = std::filesystem::file_size(file, ec);
    if (ec) {
        error = name + ": cannot read (" + ec.message() + ")";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = name + ": cannot open";
        return std::nullopt;
    }
    unsigned char riff[12];
    if (fileSize < 12 || !in.read(reinterpret_cast<char*>(riff), 12) ||
        std::string_view(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(riff) + 8, 4) != "WAVE") {
        error = name + ": not a RIFF/WAVE file";
        return std::nullopt;
    }

    WavInfo info;
    bool haveFormat = false;
    std::uint16_t blockAlign = 0;
    std::uintmax_t pos = 12;
    // `pos` is the start of the next chunk header; the walk goes on while a whole 8-byte header
    // still fits.
    while (pos + 8 <= fileSize) {
        unsigned char head[8];
        in.seekg(static_cast<std::streamoff>(pos));
        if (!in.read(reinterpret_cast<char*>(head), 8)) break;
        const std::string_view id(reinterpret_cast<char*>(head), 4);
        const std::uint32_t size = le32(head + 4);
        const std::uintmax_t body = pos + 8;
        // The sum is made in uintmax_t, so a 32-bit size near its maximum does not wrap around and
        // slip past the check.
        if (body + size > fileSize) {
            error = name + ": chunk '" + std::string(id) + "' runs past the end of the file (truncated?)";
            return std::nullopt;
        }
        if (id == "fmt ") {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) {
                error = name + ": format chunk too short";
                return std::nullopt;
            }
            std::uint16_t format = le16(fmt);
            if (format == kFormatExtensible && size >= 40) {
                // The sub-format GUID starts with the plain format code.
                unsigned char ext[24];
                // The first 16 bytes are already consumed, so these are bytes 16 to 39 of the
                // chunk; the GUID starts at byte 24, which is ext + 8.
                if (!in.read(reinterpret_cast<char*>(ext), 24)) {
                    error = name + ": format chunk too short";
                    return std::nullopt;
                }
                format = le16(ext + 8);
            }
            info.channels = le16(fmt + 2);
            info.sampleRate = static_cast<int>(le32(fmt + 4));
            blockAlign = le16(fmt + 12);
            info.bitsPerSample = le16(fmt + 14);
            if (format != kFormatPcm) {
                error = name + ": not PCM (format " + std::to_string(format) + ")";
                return std::nullopt;
            }
            if (info.bitsPerSample != 16) {
                error = name + ": " + std::to_string(info.bitsPerSample) + "-bit samples, 16-bit expected";
                return std::nullopt;
            }
            if (info.channels != 1 && info.channels != 2) {
                error = name + ": " + std::to_string(info.channels) + " channels, mono or stereo expected";
                return std::nullopt;
            }
            if (info.sampleRate < 1000 || info.sampleRate > 384000) {
                error = name + ": implausible sample rate " + std::to_string(info.sampleRate);
                return std::nullopt;
            }
            // Passing this leaves blockAlign at 2 or 4, so the division that gives the frame count
            // cannot be by zero.
            if (blockAlign != info.channels * 2) {
                error = name + ": block alignment " + std::to_string(blockAlign) + " does not fit the format";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = name + ": data before the format chunk";
                return std::nullopt;
            }
            // The division drops an incomplete last frame: 10 bytes of stereo give 2 frames, and 8
            // bytes are read.
            info.frames = size / blockAlign;
            if (samples) {
                samples->resize(static_cast<std::size_t>(info.frames) * info.channels);
                std::vector<unsigned char> raw(samples->size() * 2);
                if (!in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size()))) {
                    error = name + ": cannot read the samples";
                    return std::nullopt;
                }
                for (std::size_t i = 0; i < samples->size(); ++i)
                    (*samples)[i] = static_cast<std::int16_t>(le16(raw.data() + 2 * i));
            }
            return info;
        }
        // A 5-byte chunk with its body at 20 puts the next header at 26. The seek at the top of
        // the loop goes there however much of this chunk was read.
        pos = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    error = name + (haveFormat ? ": no data chunk" : ": no format chunk");
    return std::nullopt;
}

}  // namespace

std::optional<WavInfo> readWavInfo(const std::filesystem::path& file, std::string& error) {
    return parse(file, nullptr, error);
}

std::optional<WavData> readWav(const std::filesystem::path& file, std::string& error) {
    WavData data;
    // The samples go straight into `data`; if parse() fails after filling part of it, the whole
    // object is dropped.
    auto info = parse(file, &data.samples, error);
    if (!info) return std::nullopt;
    data.info = *info;
    return data;
}

}  // namespace hw
