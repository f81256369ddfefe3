#pragma once
// The command line of the haulway program.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool console = false;        ///< --console: commands from standard input
    bool checkScenes = false;
    bool autopilot = false;
    bool help = false;
    bool version = false;        ///< --version
    bool benchmark = false;      ///< --benchmark: the timing set, then exit
    std::string json;            ///< --json FILE: the benchmark's figures also go here
    std::string script;          ///< --script FILE
    std::string scene;           ///< --scene NAME; empty: the boot scene
    std::optional<int> level;    ///< --level N
    std::string dataDir;         ///< --data-dir DIR; empty: the default folder
    std::string assetsDir;       ///< --assets DIR; empty: found as AssetsFolder.h says
    std::string screenshot;      ///< --screenshot FILE
    std::optional<int> frames;   ///< --frames N
};

struct ParsedOptions {
    Options options;
    std::string error;  ///< non-empty: the command line is wrong (exit 2)
};

/// Parses argv[1..]. Unknown options, missing values and malformed numbers give an error
/// naming the option.
ParsedOptions parseOptions(const std::vector<std::string>& args);

/// The --help text.
std::string usageText();

/// The --version line.
std::string versionText();

/// What to say, in one line, when the window was wanted but there is no display.
std::string noDisplayText();

}  // namespace app
