#include "platform/audio/ClipLibrary.h"

#include "platform/Log.h"

namespace hw {

bool isPlainClipName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::filesystem::path ClipLibrary::fileOf(const std::string& name) const {
    if (!isPlainClipName(name)) return {};
    return dir_ / (name + ".wav");
}

const WavInfo* ClipLibrary::find(const std::string& name, Log& log) {
    if (name.empty()) return nullptr;
    auto it = cache_.find(name);
    if (it == cache_.end()) {
        std::optional<WavInfo> info;
        const std::filesystem::path file = fileOf(name);
        std::string error;
        if (file.empty()) {
            log.line("audio: clip '" + name + "' is not a plain clip name; nothing played");
        } else if (!std::filesystem::exists(file)) {
            log.line("audio: clip '" + name + "' not found (" + file.string() + "); nothing played");
        } else if (!(info = readWavInfo(file, error))) {
            log.line("audio: clip '" + name + "' unusable: " + error + "; nothing played");
        }
        it = cache_.emplace(name, info).first;
    }
    return it->second ? &*it->second : nullptr;
}

}  // namespace hw
