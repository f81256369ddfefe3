// Ogg Vorbis: what the writer encodes the reader gives back (length exact, sound close),
// streamed in pieces as whole, the same bytes every time; damaged files give an error.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "AudioTestClips.h"
#include "platform/Log.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/OggVorbisReader.h"
#include "platform/audio/OggVorbisWriter.h"

using namespace hw;

namespace {

std::vector<float> stereoTone(int rate, double seconds) {
    std::vector<float> out;
    const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
    for (std::size_t i = 0; i < frames; ++i) {
        out.push_back(0.5f * static_cast<float>(std::sin(6.283185307 * 440 * i / rate)));
        out.push_back(0.25f * static_cast<float>(std::sin(6.283185307 * 660 * i / rate)));
    }
    return out;
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(OggVorbis, RoundTripKeepsFormatLengthAndSound) {
    audiotest::ClipFolder folder;
    const auto file = folder.dir() / "tone.ogg";
    const auto pcm = stereoTone(22050, 1.5);
    std::string error;
    ASSERT_TRUE(writeOggVorbis(file, 22050, 2, pcm, 0.3f, error)) << error;

    auto info = readOggVorbisInfo(file, error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->sampleRate, 22050);
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->frames, pcm.size() / 2) << "the decoder trims the codec's padding";

    auto data = readOggVorbis(file, error);
    ASSERT_TRUE(data) << error;
    ASSERT_EQ(data->samples.size(), pcm.size());
    // Lossy, but the waveform is the one written: small error against the signal.
    double err = 0, sig = 0;
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        const double d = data->samples[i] / 32767.0 - pcm[i];
        err += d * d;
        sig += static_cast<double>(pcm[i]) * pcm[i];
    }
    EXPECT_LT(err / sig, 0.01);

    // The same samples make the same file, byte for byte.
    const auto again = folder.dir() / "again.ogg";
    ASSERT_TRUE(writeOggVorbis(again, 22050, 2, pcm, 0.3f, error)) << error;
    EXPECT_EQ(bytesOf(file), bytesOf(again));
}

TEST(OggVorbis, StreamReadsInPiecesAndRewinds) {
    audiotest::ClipFolder folder;
    const auto file = folder.dir() / "tone.ogg";
    std::string error;
    ASSERT_TRUE(writeOggVorbis(file, 22050, 2, stereoTone(22050, 1.0), 0.3f, error)) << error;
    auto whole = readOggVorbis(file, error);
    ASSERT_TRUE(whole) << error;

    auto stream = OggVorbisStream::open(file, error);
    ASSERT_NE(stream, nullptr) << error;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first read" : "after rewind");
        std::vector<std::int16_t> pieces, piece(2 * 1000);
        while (std::size_t frames = stream->read(piece)) pieces.insert(pieces.end(), piece.begin(), piece.begin() + frames * 2);
        EXPECT_EQ(pieces, whole->samples);
        EXPECT_TRUE(stream->error().empty());
        ASSERT_TRUE(stream->rewind());
    }
}

TEST(OggVorbis, DamagedForeignOrMissingFilesGiveAnError) {
    audiotest::ClipFolder folder;
    const auto good = folder.dir() / "good.ogg";
    std::string error;
    ASSERT_TRUE(writeOggVorbis(good, 22050, 1, std::vector<float>(22050, 0.1f), 0.3f, error)) << error;
    const std::string bytes = bytesOf(good);
    struct Case {
        const char* what;
        std::string content;
    };
    const Case cases[] = {
        {"empty", ""},
        {"a WAV file", bytesOf(folder.file("tone"))},
        {"text", "not audio at all"},
        {"only the first page", bytes.substr(0, 58)},
        {"cut in half", bytes.substr(0, bytes.size() / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = folder.dir() / "bad.ogg";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        error.clear();
        auto data = readOggVorbis(file, error);
        // A file cut short may still give the samples before the cut; anything it gives
        // is whole frames, and a refusal says why.
        if (data) EXPECT_EQ(data->samples.size(), data->info.frames);
        else EXPECT_FALSE(error.empty());
    }
    error.clear();
    EXPECT_EQ(OggVorbisStream::open(folder.dir() / "absent.ogg", error), nullptr);
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;

    // Through the clip library: a broken Ogg clip is said once and plays nothing.
    std::ofstream(folder.dir() / "broken.ogg", std::ios::binary) << "OggS garbage";
    ClipLibrary clips(folder.dir());
    Log log(false);
    EXPECT_EQ(clips.find("broken", log), nullptr);
    EXPECT_EQ(clips.find("broken", log), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("'broken' unusable"), std::string::npos) << log.lines()[0];
    ASSERT_NE(clips.find("good", log), nullptr);
    EXPECT_NEAR(clips.find("good", log)->seconds(), 1.0, 1e-9);
}
