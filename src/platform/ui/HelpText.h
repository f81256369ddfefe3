#pragma once
// What the help overlay lists: the keys and buttons of the current screen, with the
// player's own bindings for the game's actions.
#include <string>
#include <vector>

namespace hw {

class Runtime;

struct HelpLine {
    std::string keys;  ///< "Up arrow, W"
    std::string what;  ///< "Accelerate"
};

/// The title and lines for the screen now shown: the driving keys while a vehicle is
/// in play, then the menu keys, then the window's own keys.
std::string helpTitle(const Runtime& runtime);
std::vector<HelpLine> helpLines(const Runtime& runtime);

}  // namespace hw
