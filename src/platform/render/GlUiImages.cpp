/*
 * Loads each named picture once into a cache and hands back its texture, or 0 for one that cannot
 * be used.
 */
#include "platform/render/GlUiImages.h"

#include <vector>

#include "platform/Log.h"
#include "platform/render/GlTextures.h"
#include "platform/render/ImageFile.h"
#include "platform/scene/JsonText.h"

namespace hw {

GlUiImages::~GlUiImages() { clear(); }

void GlUiImages::clear() {
    for (auto& [name, t] : textures_)
        if (t) glDeleteTextures(1, &t);
    textures_.clear();
}

void GlUiImages::setFolder(const std::filesystem::path& imagesDir) {
    if (imagesDir == dir_) return;
    clear();
    dir_ = imagesDir;
}

GLuint GlUiImages::texture(const std::string& name, Log& log) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    // The entry is made as 0 before the checks, so each early return below leaves a remembered
    // failure: the log gets one line per name, and the disk is not asked again until setFolder
    // changes the folder.
    GLuint& t = textures_[name];
    if (!isPlainAssetName(name)) {
        log.line("UI image '" + name + "' is not a plain file name under images/; drawn in its plain colour");
        return t;
    }
    const std::filesystem::path file = dir_ / name;
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (std::error_code ec; !std::filesystem::is_regular_file(file, ec)) {
        log.line("UI image " + file.string() + " is missing; drawn in its plain colour");
        return t;
    }
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    std::string error;
    if (!readImage(file.string(), w, h, rgba, error)) {
        log.line("UI image " + file.string() + " cannot be read (" + error + "); drawn in its plain colour");
        return t;
    }
    t = uploadPictureTexture(w, h, rgba.data());
    return t;
}

}  // namespace hw
