/*
 * Moves RGBA8 pixels between memory and image files through stb. Both writers test the vector
 * against the stated size first, and writeImage only picks one of them by extension. Reading asks
 * stb for four channels whatever the file holds, then copies the result into the caller's vector.
 */
#include "platform/render/ImageFile.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace hw {

namespace {
bool sizeMatches(int w, int h, const std::vector<unsigned char>& rgba) {
    // The product is taken in size_t, so large sizes do not overflow int; a 2x3 image needs
    // exactly 24 bytes.
    return w > 0 && h > 0 && rgba.size() == static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}
}  // namespace

bool writePng(const std::string& path, int w, int h, const std::vector<unsigned char>& rgba) {
    return sizeMatches(w, h, rgba) && stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

bool writeJpeg(const std::string& path, int w, int h, const std::vector<unsigned char>& rgba, int quality) {
    return sizeMatches(w, h, rgba) &&
           stbi_write_jpg(path.c_str(), w, h, 4, rgba.data(), std::clamp(quality, 1, 100)) != 0;
}

bool writeImage(const std::string& path, int w, int h, const std::vector<unsigned char>& rgba) {
    std::string ext = std::filesystem::path(path).extension().string();
    // std::tolower is undefined for most negative values, hence the unsigned char parameter.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".png") return writePng(path, w, h, rgba);
    if (ext == ".jpg" || ext == ".jpeg") return writeJpeg(path, w, h, rgba);
    return false;
}

bool readImage(const std::string& path, int& w, int& h, std::vector<unsigned char>& rgba, std::string& error) {
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        error = why ? why : "not an image";
        w = h = 0;
        return false;
    }
    // stb allocated the buffer, so the pixels are copied out before stb's own function frees it.
    rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace hw
