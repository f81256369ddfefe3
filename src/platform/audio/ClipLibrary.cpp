/*
 * Turns clip names into files in the sounds folder and reads their format or samples. Both find()
 * and decode() go through fileOf(), which refuses names that are not plain, and the .ogg extension
 * then picks the reader. find() keeps its answer per name, while decode() reads the file again at
 * each call.
 */
#include "platform/audio/ClipLibrary.h"

#include "platform/Log.h"
#include "platform/audio/OggVorbisReader.h"

namespace hw {

bool isPlainClipName(const std::string& name) {
    // A name starting with a slash would otherwise replace dir_ when the path is joined.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::filesystem::path ClipLibrary::fileOf(const std::string& name) const {
    if (!isPlainClipName(name)) return {};
    std::filesystem::path wav = dir_ / (name + ".wav");
    if (std::error_code ec; std::filesystem::exists(wav, ec)) return wav;
    std::filesystem::path ogg = dir_ / (name + ".ogg");
    if (std::error_code ec; std::filesystem::exists(ogg, ec)) return ogg;
    return wav;
}

std::optional<WavData> ClipLibrary::decode(const std::string& name, std::string& error) const {
    const std::filesystem::path file = fileOf(name);
    if (file.empty()) {
        error = "'" + name + "' is not a plain clip name";
        return std::nullopt;
    }
    return isOggVorbis(file) ? readOggVorbis(file, error) : readWav(file, error);
}

const WavInfo* ClipLibrary::find(const std::string& name, Log& log) {
    if (name.empty()) return nullptr;
    auto it = cache_.find(name);
    if (it == cache_.end()) {
        std::optional<WavInfo> info;
        const std::filesystem::path file = fileOf(name);
        std::string error;
        std::error_code ec;
        if (file.empty()) {
            log.line("audio: clip '" + name + "' is not a plain clip name; nothing played");
        } else if (!std::filesystem::exists(file, ec)) {
            log.line("audio: clip '" + name + "' not found (" + file.string() + "); nothing played");
        } else if (!(info = isOggVorbis(file) ? readOggVorbisInfo(file, error) : readWavInfo(file, error))) {
            log.line("audio: clip '" + name + "' unusable: " + error + "; nothing played");
        }
        // Failures are stored too, as an empty optional, which is what keeps the log to one line
        // per name.
        it = cache_.emplace(name, info).first;
    }
    // Map nodes do not move, so the pointer outlives later insertions.
    return it->second ? &*it->second : nullptr;
}

}  // namespace hw
