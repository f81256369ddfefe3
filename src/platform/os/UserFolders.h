#pragma once
// Folders of the user's desktop the game writes to or reads from, as the XDG base
// directory and user-dirs conventions name them.
#include <filesystem>
#include <vector>

namespace hw {

/// Where F12 screenshots go: the user's pictures folder (XDG_PICTURES_DIR from the
/// environment or ~/.config/user-dirs.dirs, else ~/Pictures) with "Haulway" under it.
/// Empty when there is no home folder.
std::filesystem::path picturesFolder();

/// The XDG data folders to look for installed game data in, most important first:
/// $XDG_DATA_HOME (else ~/.local/share), then each of $XDG_DATA_DIRS (else
/// /usr/local/share and /usr/share). Relative entries are ignored, as XDG says.
std::vector<std::filesystem::path> xdgDataFolders();

}  // namespace hw
