// The WAV reader on generated files and on damaged ones (the game's own clips: GameSoundsTest).
#include <gtest/gtest.h>

#include <fstream>

#include "AudioTestClips.h"
#include "platform/audio/WavReader.h"

using namespace hw;

namespace {

// Checks the reader against clips whose contents can be generated again, then against copies of a
// good clip with bytes inserted, cut off or overwritten. The helpers load a clip into memory and
// write the altered bytes under a new clip name. The fixed offsets used here rely on the plain
// 44-byte header: RIFF header to 12, format chunk to 36, data chunk header to 44.
std::vector<unsigned char> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, because the damaged cases reuse one file name and a short case must not keep
// the tail of a longer one.
void writeBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// WAV fields are little-endian, so the low byte goes first: 3 becomes 03 00. Both at and at + 1
// must lie inside b.
void put16(std::vector<unsigned char>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}

}  // namespace

TEST(WavReader, ReadsBackWhatWasWritten) {
    audiotest::ClipFolder clips;
    const auto written = audiotest::sine(11025, 2, 1.0, 330);
    std::string error;
    auto info = readWavInfo(clips.file("tone"), error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->sampleRate, 11025);
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->bitsPerSample, 16);
    // Frames count once for both channels: 11025, not 22050.
    EXPECT_EQ(info->frames, 11025u);
    EXPECT_DOUBLE_EQ(info->seconds(), 1.0);

    auto data = readWav(clips.file("tone"), error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->samples, written);
}

TEST(WavReader, SkipsUnknownChunksIncludingOddSizedOnes) {
    audiotest::ClipFolder clips;
    auto b = bytesOf(clips.file("half"));
    // Insert a 3-byte "LIST" chunk (padded to 4) between the format and data chunks.
    const std::vector<unsigned char> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is 12 bytes of RIFF header, 8 of chunk header and 16 of format data. A reader that
    // ignores the pad byte would look for the data chunk one byte early.
    b.insert(b.begin() + 36, list.begin(), list.end());
    writeBytes(clips.file("listed"), b);
    std::string error;
    auto data = readWav(clips.file("listed"), error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->info.frames, 4000u);
    EXPECT_EQ(data->samples, audiotest::sine(8000, 1, 0.5, 440));
}

TEST(WavReader, DamagedOrForeignFilesGiveAnErrorNotData) {
    audiotest::ClipFolder clips;
    const auto good = bytesOf(clips.file("half"));
    // Patches a fresh copy, so cases stay independent. The sample rate at 24 is four bytes wide,
    // but 8000 fits in the lower two, so clearing those makes it zero.
    auto with = [&](std::size_t at, std::uint16_t v) {
        auto b = good;
        put16(b, at, v);
        return b;
    };
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* says;
    };
    std::vector<unsigned char> garbage(300);
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<unsigned char>(i * 37 + 11);
    const std::vector<Case> cases = {
        {"empty file", {}, "not a RIFF/WAVE"},
        {"garbage", garbage, "not a RIFF/WAVE"},
        {"header only", {good.begin(), good.begin() + 12}, "no format chunk"},
        {"cut in the format chunk", {good.begin(), good.begin() + 30}, "truncated"},
        {"cut in the samples", {good.begin(), good.begin() + 1000}, "truncated"},
        {"float samples", with(20, 3), "not PCM"},
        {"8-bit samples", with(34, 8), "16-bit expected"},
        {"three channels", with(22, 3), "mono or stereo"},
        {"zero sample rate", with(24, 0), "sample rate"},
        {"huge data size", [&] { auto b = good; b[40] = b[41] = b[42] = b[43] = 0xFF; return b; }(), "truncated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(clips.file("bad"), c.bytes);
        std::string error;
        // Asking for the info alone must already notice missing samples, as in the file cut at
        // 1000 bytes.
        EXPECT_FALSE(readWavInfo(clips.file("bad"), error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // Cleared so that readWav has to supply its own message.
        error.clear();
        EXPECT_FALSE(readWav(clips.file("bad"), error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(readWavInfo(clips.file("absent"), error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}
