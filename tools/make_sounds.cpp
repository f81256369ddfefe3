// Writes the game's sounds into assets/sounds/ (or the folder given as the first
// argument), all synthesised by tools/sounds from fixed seeds, so every run writes the
// same bytes. Short effects and the engine loops are 16-bit WAV; music and the long
// ambient loops are Ogg Vorbis, to keep the repository small.
//
//   make_sounds [folder]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/OggVorbisWriter.h"
#include "platform/audio/WavWriter.h"
#include "sounds/Sounds.h"

#ifndef HAULWAY_ASSETS_DIR
// Used only when the build does not define the folder itself; being relative, it is resolved
// against the directory the tool is run from.
#define HAULWAY_ASSETS_DIR "assets"
#endif

namespace {

enum class Format { Wav, Ogg };

struct Entry {
    const char* name;
    // A plain function pointer taking no arguments, so a generator that needs a parameter has to
    // be wrapped before it can go in the table.
    sounds::Clip (*make)();
    Format format;
    float quality;  // Ogg only
};

// These three wrappers fix the engine kind, because sounds::engine takes an argument and
// Entry::make cannot pass one.
sounds::Clip busEngine() { return sounds::engine(sounds::EngineKind::DieselBus); }
sounds::Clip truckEngine() { return sounds::engine(sounds::EngineKind::ArmyTruck); }
sounds::Clip carEngine() { return sounds::engine(sounds::EngineKind::Car); }

// Clips are written in this order. The name is also the file's stem, so two rows with the same
// name and format would overwrite each other.
const Entry kClips[] = {
    {"engine", busEngine, Format::Wav, 0},
    {"engine_truck", truckEngine, Format::Wav, 0},
    {"engine_car", carEngine, Format::Wav, 0},
    {"squeal", sounds::squeal, Format::Wav, 0},
    {"click", sounds::click, Format::Wav, 0},
    {"letter", sounds::letter, Format::Wav, 0},
    {"door", sounds::door, Format::Wav, 0},
    {"crash", sounds::crash, Format::Wav, 0},
    {"blast", sounds::blast, Format::Wav, 0},
    {"brake", sounds::brake, Format::Wav, 0},
    {"helicopter", sounds::helicopter, Format::Wav, 0},
    {"rotor_wash", sounds::rotorWash, Format::Ogg, 0.1f},
    {"ambience_city", sounds::cityAmbience, Format::Ogg, 0.1f},
    {"ambience_country", sounds::countryAmbience, Format::Ogg, 0.1f},
    {"birds", sounds::birds, Format::Ogg, 0.1f},
    {"music_menu", sounds::menuMusic, Format::Ogg, 0.0f},
    {"music_driving", sounds::drivingMusic, Format::Ogg, 0.0f},
};

// Renders one entry, encodes it by its format and prints a summary line. A failed write is
// reported on stderr and returns false, leaving the caller free to carry on with the other clips.
bool write(const std::filesystem::path& dir, const Entry& e) {
    const auto began = std::chrono::steady_clock::now();
    const sounds::Clip clip = e.make();
    std::string error;
    std::filesystem::path file;
    bool ok;
    if (e.format == Format::Wav) {
        std::vector<std::int16_t> pcm(clip.samples.size());
        // Clamping comes before the cast because a sample of 1.2 would scale to 39320, which does
        // not fit 16 bits and would wrap to a negative value. Full scale maps to 32767 and -32767.
        for (std::size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(clip.samples[i], -1.0, 1.0) * 32767));
        file = dir / (std::string(e.name) + ".wav");
        ok = hw::writeWav16(file, clip.rate, clip.channels, pcm, error);
    } else {
        // The encoder takes floats, so samples are only narrowed here, with no clamping or
        // scaling.
        std::vector<float> pcm(clip.samples.begin(), clip.samples.end());
        file = dir / (std::string(e.name) + ".ogg");
        ok = hw::writeOggVorbis(file, clip.rate, clip.channels, pcm, e.quality, error);
    }
    if (!ok) {
        std::fprintf(stderr, "make_sounds: %s: %s\n", e.name, error.c_str());
        return false;
    }
    // Covers synthesis, encoding and writing, since the clock started before make() was called.
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    // The length uses frames rather than samples, so an interleaved stereo clip is not reported as
    // twice as long.
    std::printf("%-18s %7.2f s  %d Hz %s  rms %5.3f  %7.1f KB  (%.0f ms)\n", file.filename().c_str(),
                static_cast<double>(clip.frames()) / clip.rate, clip.rate, clip.channels == 2 ? "stereo" : "mono  ",
                sounds::rms(clip.samples), static_cast<double>(std::filesystem::file_size(file)) / 1024, ms);
    // Shows each clip as soon as it is done, even when the output is piped and therefore buffered.
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // A folder given as argument is used as it stands; "sounds" is appended only to the default.
    const std::filesystem::path dir = argc > 1 ? argv[1] : std::filesystem::path(HAULWAY_ASSETS_DIR) / "sounds";
    std::error_code ec;
    // Creates missing parents too, and a folder that already exists leaves ec clear.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "make_sounds: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    bool ok = true;
    // write() stands left of && so that it still runs after an earlier failure; the other way
    // round, the first failure would skip the remaining clips.
    for (const Entry& e : kClips) ok = write(dir, e) && ok;
    return ok ? 0 : 1;
}
