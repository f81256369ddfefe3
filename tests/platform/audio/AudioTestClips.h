/*
 * Generates two short sine clips and writes them as 16-bit WAV files into a temporary folder that
 * lives as long as its ClipFolder object. Constructing one clears the folder and fills it;
 * destroying it deletes the folder, so whatever reads the clips must be gone first. It must be
 * made while a test is running, since the folder is named after that test.
 */
#pragma once
// A temporary sounds folder with small generated clips, for the audio tests:
//   half  0.5 s, 8000 Hz mono
//   tone  1.0 s, 11025 Hz stereo
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/audio/WavWriter.h"

namespace audiotest {

inline std::vector<std::int16_t> sine(int rate, int channels, double seconds, double hz) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
    std::vector<std::int16_t> out;
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out.push_back(static_cast<std::int16_t>(std::lround(8000 * std::sin(6.283185307 * hz * i / rate))));
    return out;
}

class ClipFolder {
public:
    ClipFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name keep tests run in parallel out of each other's folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("haulway_audio_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        write("half", 8000, 1, sine(8000, 1, 0.5, 440));
        write("tone", 11025, 2, sine(11025, 2, 1.0, 330));
    }
    ~ClipFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // A copy would delete the folder while the other still used it.
    ClipFolder(const ClipFolder&) = delete;
    ClipFolder& operator=(const ClipFolder&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path file(const std::string& name) const { return dir_ / (name + ".wav"); }
    // Returns void because ASSERT_TRUE needs that, which also lets the constructor use it.
    void write(const std::string& name, int rate, int channels, const std::vector<std::int16_t>& samples) const {
        std::string error;
        ASSERT_TRUE(hw::writeWav16(file(name), rate, channels, samples, error)) << error;
    }

private:
    std::filesystem::path dir_;
};

}  // namespace audiotest
