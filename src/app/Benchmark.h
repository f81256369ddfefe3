#pragma once
// `haulway --benchmark`: a fixed set of timings printed as a table with units, the CPU,
// the GL renderer and the build type; `--json FILE` also writes them for comparing
// commits. The set: the "GamePlay" scene's load, every transport level driven by the
// autopilot headless (speed inside the loop, the slowest single frame, and the level as a
// whole process of its own), the start-up of a process, and where there is a display a
// rendered drive through level 10 in the window.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace hw {
struct DesktopModule;
}

namespace app {

struct Figure {
    std::string name;
    double value;
    std::string unit;
};

struct BenchmarkRun {
    std::filesystem::path assets;
    std::filesystem::path program;  ///< this program, started again for whole-process runs
    const hw::DesktopModule* window = nullptr;  ///< where a window can be opened: its module
    std::string jsonFile;           ///< empty: no file
};

/// Runs the set, printing progress and then the table to `out`. Returns 0, 1 when a
/// level was not won or a figure could not be taken, 2 when the JSON file could not be
/// written.
int runBenchmark(const BenchmarkRun& run, std::ostream& out);

/// The figures as a JSON document (machine lines first, then one entry a figure).
std::string figuresJson(const std::vector<std::pair<std::string, std::string>>& machine,
                        const std::vector<Figure>& figures);

}  // namespace app
