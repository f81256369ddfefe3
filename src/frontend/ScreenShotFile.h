#pragma once
// Naming and saving the screenshot utility's pictures.
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hw {
class Log;
}

namespace hw::frontend {

/// Where screenshots go unless settings.json names another folder ("screenshotFolder").
inline constexpr std::string_view kDefaultScreenShotFolder = "D:/";

/// "{folder}/screen_{width}x{height}_{yyyy-MM-dd_HH-mm-ss}.png" with the local date and
/// time `when`. The folder is used as it stands, so "D:/" gives "D://screen_...".
std::string screenShotName(std::string_view folder, int width, int height, const std::tm& when);

/// The folder pictures go to. The setting is taken only when it is an absolute path of
/// an existing folder (the shipped "D:/" is a relative folder on Linux, and a relative
/// value would depend on the working folder); otherwise "haulway" inside the player's
/// pictures folder (made when missing), else `dataFolder`.
std::filesystem::path screenShotFolder(std::string_view setting, const std::filesystem::path& dataFolder);

/// The player's XDG pictures folder: $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of
/// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when unset). Empty when neither names an
/// existing absolute folder other than the home folder itself.
std::filesystem::path xdgPicturesFolder();

/// The local date and time now.
std::tm localNow();

/// Writes the RGBA pixels under their name in `folder`, in the format the name says.
/// When that folder cannot be written, the picture goes to `dataFolder` instead and the
/// log says so in one line. Returns the file written, or "" when neither could be
/// written (logged).
std::string saveScreenShot(std::string_view folder, const std::filesystem::path& dataFolder, int width,
                           int height, const std::vector<unsigned char>& rgba, const std::tm& when, Log& log);

}  // namespace hw::frontend
