#pragma once
// Which registered component classes no scene or template places: a behaviour that no
// file uses is one no player can meet. Exceptions are listed with their reason in
// assets/unplaced-components.json ({"ClassName": "why it is not placed"}).
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace hw {

struct PlacementReport {
    std::vector<std::string> unplaced;       ///< registered, used by no file, not excused
    std::vector<std::string> staleExcuses;   ///< excused but placed after all, or not registered
};

/// Reads every .json file under `assetsDir`/scenes and `assetsDir`/templates for the
/// component types they name and compares them with `registered` and the exceptions file.
PlacementReport checkPlacements(const std::filesystem::path& assetsDir, const std::vector<std::string>& registered);

/// `haulway --check-scenes`, second half: the classes registered in this program against
/// the files. Prints one line per fault and returns 1, or returns 0 printing nothing.
int checkPlacementsCommand(const std::filesystem::path& assetsDir, std::ostream& out);

}  // namespace hw
