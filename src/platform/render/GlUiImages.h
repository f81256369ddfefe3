#pragma once
// The UI's picture files on the GPU (backend-private): an Image's `texture` names a file
// under assets/images, read and uploaded the first time it is drawn and kept for the
// life of the renderer. A file that is missing or not an image is logged once and
// stays unusable, so its Image draws as its plain colour.
#include <epoxy/gl.h>

#include <filesystem>
#include <map>
#include <string>

namespace hw {

class Log;

class GlUiImages {
public:
    GlUiImages() = default;
    ~GlUiImages();
    GlUiImages(const GlUiImages&) = delete;
    GlUiImages& operator=(const GlUiImages&) = delete;

    /// The folder the names are looked up in; a new folder forgets what was loaded.
    void setFolder(const std::filesystem::path& imagesDir);
    /// The texture of picture `name`, or 0 when it cannot be drawn.
    GLuint texture(const std::string& name, Log& log);

private:
    void clear();

    std::filesystem::path dir_;
    std::map<std::string, GLuint> textures_;  // 0: tried and unusable
};

}  // namespace hw
