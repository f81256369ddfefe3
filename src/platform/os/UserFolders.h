#pragma once
// Folders of the user's desktop the game reads its installed data from, as the XDG base
// directory convention names them.
#include <filesystem>
#include <vector>

namespace hw {

/// The XDG data folders to look for installed game data in, most important first:
/// $XDG_DATA_HOME (else ~/.local/share), then each of $XDG_DATA_DIRS (else
/// /usr/local/share and /usr/share). Relative entries are ignored, as XDG says.
std::vector<std::filesystem::path> xdgDataFolders();

/// The folder for files a program can always make again: $XDG_CACHE_HOME (else
/// ~/.cache); empty when neither is known.
std::filesystem::path xdgCacheFolder();

}  // namespace hw
