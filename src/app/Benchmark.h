#pragma once
// `haulway --benchmark`: a fixed set of timings printed as a table with units, the CPU,
// the GL renderer and the build type; `--json FILE` also writes them for comparing
// commits. The set: the "GamePlay" scene's load, every transport and parking level driven
// by the autopilot headless (speed inside the loop, the slowest single frame, and the
// level as a whole process of its own), the start-up of a process, and where there is a
// display a rendered drive through level 10 in the window. Each figure with a target
// shows it and whether it is met.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace hw {
struct DesktopModule;
}

namespace app {

/// What a figure must reach: at least or at most `bound`.
struct Target {
    enum class Kind { AtLeast, AtMost } kind;
    double bound;
    bool metBy(double value) const { return kind == Kind::AtLeast ? value >= bound : value <= bound; }
    std::string text() const;  ///< ">= 1500", "<= 0.3"
};

struct Figure {
    std::string name;
    double value;
    std::string unit;
    std::optional<Target> target = std::nullopt;  ///< none: a figure shown for comparison only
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
