// The sounds tools/make_sounds writes and the game's scenes name: all there, readable,
// small enough, and the loops seamless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/audio/ClipLibrary.h"

using namespace hw;

namespace {

// What a sound file must look like: its extension, its channel count, and whether it is played as
// a loop and so has to pass the seam test.
struct Expected {
    const char* name;
    const char* extension;
    int channels;
    bool loops;
};

const Expected kGameSounds[] = {
    {"engine", ".wav", 1, true},           {"engine_truck", ".wav", 1, true},
    {"engine_car", ".wav", 1, true},       {"squeal", ".wav", 1, true},
    {"helicopter", ".wav", 1, true},       {"rotor_wash", ".ogg", 1, true},
    {"click", ".wav", 1, false},
    {"letter", ".wav", 1, false},          {"door", ".wav", 1, false},
    {"crash", ".wav", 1, false},           {"blast", ".wav", 1, false},
    {"brake", ".wav", 1, false},           {"ambience_city", ".ogg", 1, true},
    {"ambience_country", ".ogg", 1, true}, {"birds", ".ogg", 1, true},
    {"music_menu", ".ogg", 2, true},       {"music_driving", ".ogg", 2, true},
};

}  // namespace

TEST(GameSounds, AllPresentReadableAndSmall) {
    ClipLibrary clips(std::filesystem::path(HAULWAY_ASSETS_DIR) / "sounds");
    std::uintmax_t total = 0;
    for (const Expected& e : kGameSounds) {
        SCOPED_TRACE(e.name);
        const auto file = clips.fileOf(e.name);
        EXPECT_EQ(file.extension(), e.extension);
        std::string error;
        auto data = clips.decode(e.name, error);
        // Stops the whole test at the first unreadable sound, because data is dereferenced right
        // below and the total would be incomplete anyway.
        ASSERT_TRUE(data) << error;
        EXPECT_EQ(data->info.channels, e.channels);
        EXPECT_GT(data->info.frames, 0u);
        total += std::filesystem::file_size(file);
        // The music runs a few minutes before it repeats.
        if (std::string(e.name).starts_with("music_")) {
            EXPECT_GT(data->info.seconds(), 90.0);
        }
    }
    // The limit is 4 MiB for the files on disk added together, not for the decoded samples.
    EXPECT_LT(total, 4u * 1024u * 1024u) << "music and long loops are meant to stay compressed";
}

// A loop's last sample leads into its first as smoothly as neighbours elsewhere do, on
// every channel (the Ogg files as decoded).
TEST(GameSounds, LoopsMeetThemselvesWithoutASeam) {
    ClipLibrary clips(std::filesystem::path(HAULWAY_ASSETS_DIR) / "sounds");
    for (const Expected& e : kGameSounds) {
        if (!e.loops) continue;
        SCOPED_TRACE(e.name);
        std::string error;
        auto data = clips.decode(e.name, error);
        ASSERT_TRUE(data) << error;
        const auto& s = data->samples;
        const std::size_t ch = static_cast<std::size_t>(data->info.channels);
        // Samples are interleaved, so neighbours on one channel lie ch apart. In stereo, channel 1
        // compares s[3] with s[1], then s[5] with s[3], and so on; starting at c + ch keeps i - ch
        // inside the data.
        for (std::size_t c = 0; c < ch; ++c) {
            int largestStep = 0;
            for (std::size_t i = c + ch; i < s.size(); i += ch)
                largestStep = std::max(largestStep, std::abs(s[i] - s[i - ch]));
            // The jump from the channel's last sample back to its first may be as large as the
            // largest step inside the clip, but no larger. The limit thus comes from each sound
            // itself: a smooth hum gets a tight one, a noisy sound a loose one.
            EXPECT_LE(std::abs(s[c] - s[s.size() - ch + c]), largestStep) << "channel " << c;
        }
    }
}
