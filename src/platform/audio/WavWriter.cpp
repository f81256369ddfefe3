/*
 * Assembles a 44-byte header and the samples in memory through little-endian append helpers, then
 * writes the file in one call, replacing its old contents.
 */
#include "platform/audio/WavWriter.h"

#include <fstream>
#include <vector>

namespace hw {

namespace {

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
// `id` must have at least four characters; exactly four are copied, without a terminator.
void putId(std::vector<unsigned char>& out, const char* id) { out.insert(out.end(), id, id + 4); }

}  // namespace

bool writeWav16(const std::filesystem::path& file, int sampleRate, int channels,
                std::span<const std::int16_t> samples, std::string& error) {
    // Checked before the file is opened, so a wrong channel count leaves an existing file
    // untouched.
    if (channels != 1 && channels != 2) {
        error = "mono or stereo only";
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    putId(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header, hence 44 - 8 = 36: 100 samples make 200 data
    // bytes and 236 here.
    put32(out, 36 + dataBytes);
    putId(out, "WAVE");
    putId(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, static_cast<std::uint16_t>(channels));
    put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    putId(out, "data");
    put32(out, dataBytes);
    for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));

    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (!f || !f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()))) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace hw
