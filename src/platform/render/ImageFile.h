#pragma once
// Writes RGBA8 pixels (top row first) as an image file, and reads one back. Writers
// return false when the pixels do not match the size or the file cannot be written.
#include <string>
#include <vector>

namespace hw {

bool writePng(const std::string& path, int w, int h, const std::vector<unsigned char>& rgba);
/// quality 1..100
bool writeJpeg(const std::string& path, int w, int h, const std::vector<unsigned char>& rgba, int quality = 90);
/// Writes the format the file name says: PNG for ".png", JPEG (default quality) for
/// ".jpg" or ".jpeg", in any letter case. False for any other extension.
bool writeImage(const std::string& path, int w, int h, const std::vector<unsigned char>& rgba);

/// Reads a PNG or JPEG file as RGBA8, top row first. False, with `error` saying why,
/// when the file is missing, unreadable or not an image.
bool readImage(const std::string& path, int& w, int& h, std::vector<unsigned char>& rgba, std::string& error);

}  // namespace hw
