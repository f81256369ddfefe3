#pragma once
// What is known about the clips in the sounds folder: a clip is named after its file
// without the extension, a WAV file ("door" is sounds/door.wav) or, for music and long
// ambience, an Ogg Vorbis file ("music_menu" is sounds/music_menu.ogg). Formats are read
// once and cached; a clip that is missing or unusable is logged once, the first time it
// is asked for, and stays unusable (nothing plays) for the life of the cache.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/audio/WavReader.h"

namespace hw {

class Log;

/// A clip name that stays a file name inside the sounds folder: no separator, not "."
/// or "..", no NUL. Scene files name clips, never paths.
bool isPlainClipName(const std::string& name);

class ClipLibrary {
public:
    explicit ClipLibrary(std::filesystem::path soundsDir = {}) : dir_(std::move(soundsDir)) {}

    const std::filesystem::path& soundsDir() const { return dir_; }
    /// The clip's format and length, or nullptr when it cannot be played (logged once).
    /// An empty name is "no clip": nullptr, nothing logged.
    const WavInfo* find(const std::string& name, Log& log);
    /// The file a clip name stands for: its .wav when there is one, else its .ogg when
    /// there is one, else the .wav it would be. Empty when the name is not a plain file
    /// name (a path separator or "..": scene files name clips, not paths).
    std::filesystem::path fileOf(const std::string& name) const;
    /// The whole clip decoded, whichever format it is stored in.
    std::optional<WavData> decode(const std::string& name, std::string& error) const;

    static bool isOggVorbis(const std::filesystem::path& file) { return file.extension() == ".ogg"; }

private:
    std::filesystem::path dir_;
    std::map<std::string, std::optional<WavInfo>, std::less<>> cache_;
};

}  // namespace hw
