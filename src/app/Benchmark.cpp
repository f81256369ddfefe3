#include "app/Benchmark.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include "autopilot/Autopilot.h"
#include "platform/Runtime.h"
#include "platform/desktop/DesktopModule.h"
#include "platform/os/ProcessorTime.h"
#include "platform/scene/SceneDesc.h"
#include "platform/settings/PlayerSettings.h"
#include "state/PrefKeys.h"
#include "state/SharedState.h"

extern char** environ;

#ifndef HAULWAY_BUILD_TYPE
#define HAULWAY_BUILD_TYPE "unknown"
#endif

namespace app {

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevels = 10;
constexpr int kFrameLimit = 60 * 400;  // a level not won in this much game time counts as lost
constexpr int kLoads = 5;
constexpr int kFlyFrames = 300;
// The rendered drive starts this far into level 10 (run headless first), in the view the
// budget is for: in the level's first second the screen fades in from black, and frames
// drawn under a full-screen fade are not the busiest view. The render benchmark in bench/
// starts its view at the same frame.
constexpr int kFlyStartFrames = 240;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string cpuName() {
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("model name"))
            if (auto colon = line.find(':'); colon != std::string::npos) return line.substr(colon + 2);
    return "unknown";
}

hw::RuntimeServices quiet(const std::filesystem::path& assets) {
    hw::RuntimeServices s;
    s.echoLog = false;
    s.scenes = std::make_unique<hw::SceneLibrary>(assets);
    return s;
}

// The two modes' level scenes, each with ten levels.
struct Mode {
    int number;         ///< the stored "mode"
    const char* scene;
    const char* label;  ///< "level 3", "parking level 3"
    std::string_view levelKey;
};
const Mode kModes[] = {{1, "GamePlay", "level", hw::keys::CurrentLevels},
                       {2, "ParkingScene", "parking level", hw::keys::ModetwoCurrentLevels}};

// Level `level` of `mode` set up as the level screen leaves it, in a fresh runtime.
std::unique_ptr<hw::Runtime> levelRuntime(const std::filesystem::path& assets, const Mode& mode, int level) {
    hw::state::resetStatics();
    auto rt = std::make_unique<hw::Runtime>(quiet(assets));
    hw::state::LevelSelection::LevelNo = level;
    rt->prefs().setInt(mode.levelKey, level);
    rt->prefs().setInt(hw::keys::mode, mode.number);
    rt->loadScene(mode.scene);
    rt->applyPendingSceneChange();
    return rt;
}

struct LevelTimes {
    bool won = false;
    double gameSeconds = 0, wallSeconds = 0, worstFrame = 0;
    int frames = 0, worstAt = 0;
};

// Drives the level to its end. With `timeEachFrame` each frame's processor time is read
// (for the slowest frame); without, no clock is read inside the loop, so the in-loop
// figure holds no timer cost (a thread clock read is a system call of about half a
// microsecond: two a frame were a tenth of a 1/60 s frame run at 1500x).
LevelTimes driveLevel(const std::filesystem::path& assets, const Mode& mode, int level, bool timeEachFrame) {
    auto rt = levelRuntime(assets, mode, level);
    hw::autopilot::Autopilot ap(*rt);
    ap.drive();
    LevelTimes t;
    const double start = rt->time();
    const auto begin = Clock::now();
    while (!hw::autopilot::isOver(ap.phase()) && t.frames < kFrameLimit) {
        if (!timeEachFrame) {
            rt->step(kFrame);
            ++t.frames;
            continue;
        }
        const double a = hw::threadCpuSeconds();
        rt->step(kFrame);
        const double cost = hw::threadCpuSeconds() - a;
        ++t.frames;
        if (cost > t.worstFrame) t.worstFrame = cost, t.worstAt = t.frames;
    }
    t.wallSeconds = secondsSince(begin);
    t.gameSeconds = rt->time() - start;
    t.won = ap.phase() == hw::autopilot::Phase::Won;
    return t;
}

// Starts this program again with `args`, its output discarded; its id, or 0 when it
// could not be started.
pid_t startQuiet(const std::filesystem::path& program, std::vector<std::string> args) {
    args.insert(args.begin(), program.string());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    return rc == 0 ? pid : 0;
}

// Runs this program again with `args` (output discarded); wall seconds, or a negative
// number when it could not be started or did not exit 0.
double processSeconds(const std::filesystem::path& program, std::vector<std::string> args) {
    const auto begin = Clock::now();
    const pid_t pid = startQuiet(program, std::move(args));
    if (pid == 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    const double seconds = secondsSince(begin);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// A fresh data folder for a child run, removed when done.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "haulway-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// The window process's memory over a long drive: this program run again in the window on
// a script that drives level 10 at medium quality (the default) for `frames` frames. Its
// resident size and the kernel's peak of it (VmHWM: the wait's own count would include this
// process, whose memory the child starts in) are read every 0.1 s, in MB of 1000 kB.
struct WindowMemory {
    bool ok = false;
    double peakMb = 0;
    double earlyMb = 0, lateMb = 0;  ///< the highest in the run's second tenth and in its ninth
};

WindowMemory windowMemory(const BenchmarkRun& run, int frames, std::ostream& out) {
    WindowMemory m;
    TempFolder data;
    const std::filesystem::path script = data.path / "drive.hws";
    std::ofstream(script) << "set prefs " << hw::settingkeys::GraphicsQuality
                          << " 1\nset static LevelSelection.LevelNo 10\nset prefs " << hw::keys::CurrentLevels
                          << " 10\nload GamePlay\nautopilot drive\n";
    const pid_t pid = startQuiet(run.program, {"--data-dir", data.path.string(), "--assets", run.assets.string(),
                                               "--script", script.string(), "--frames", std::to_string(frames)});
    if (pid == 0) return m;
    const auto begin = Clock::now();
    std::vector<std::pair<double, double>> samples;  // (seconds, MB)
    const std::string status = "/proc/" + std::to_string(pid) + "/status";
    int exitStatus = 0;
    double reportAt = 30;
    while (waitpid(pid, &exitStatus, WNOHANG) == 0) {
        std::ifstream in(status);
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with("VmHWM:")) m.peakMb = std::stod(line.substr(6)) / 1000;
            if (line.starts_with("VmRSS:")) samples.push_back({secondsSince(begin), std::stod(line.substr(6)) / 1000});
        }
        // A long drive: say how it goes every half minute.
        if (!samples.empty() && samples.back().first >= reportAt) {
            out << "benchmark: " << fixed(samples.back().first, 0) << " s, resident " << fixed(samples.back().second, 1)
                << " MB\n" << std::flush;
            reportAt += 30;
        }
        timespec pause{0, 100'000'000};
        nanosleep(&pause, nullptr);
    }
    if (!WIFEXITED(exitStatus) || WEXITSTATUS(exitStatus) != 0 || samples.size() < 20) return m;
    const double length = samples.back().first;
    auto highest = [&](double from, double to) {
        double mb = 0;
        for (const auto& [t, v] : samples)
            if (t >= from * length && t < to * length) mb = std::max(mb, v);
        return mb;
    };
    m.ok = true;
    m.earlyMb = highest(0.1, 0.2);
    m.lateMb = highest(0.8, 0.9);  // before the program's own ending
    return m;
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string label(const Mode& mode, int level) { return std::string(mode.label) + " " + std::to_string(level); }

// The targets the game is held to.
constexpr double kLoopTimes = 1500;     // x real time inside the loop, every level
constexpr double kProcessTimes = 800;   // x real time as a whole process, every level
constexpr int kProcessRuns = 3;         // processes per level, their median the figure
constexpr double kSlowestFrameUs = 300; // logic and physics of any single frame
constexpr double kStartUpMs = 15;       // a process's fixed cost
constexpr double kRenderLowMs = 5;      // a rendered frame of the busiest view, low quality
constexpr double kRenderMediumMs = 12;  // the same at medium quality (high is measured only)
constexpr double kWindowMb = 150;       // the window process's peak resident memory
constexpr double kWindowGrowthMb = 2;   // its growth over a long drive: none beyond noise
constexpr int kLongDriveFrames = 10000;
Target atLeast(double bound) { return {Target::Kind::AtLeast, bound}; }
Target atMost(double bound) { return {Target::Kind::AtMost, bound}; }

}  // namespace

std::string Target::text() const { return (kind == Kind::AtLeast ? ">= " : "<= ") + fixed(bound, bound >= 100 ? 0 : 1); }

std::string figuresJson(const std::vector<std::pair<std::string, std::string>>& machine,
                        const std::vector<Figure>& figures) {
    std::ostringstream o;
    o << "{\n  \"machine\": {";
    for (std::size_t i = 0; i < machine.size(); ++i)
        o << (i ? ", " : "") << jsonString(machine[i].first) << ": " << jsonString(machine[i].second);
    o << "},\n  \"figures\": [\n";
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const Figure& f = figures[i];
        o << "    {\"name\": " << jsonString(f.name) << ", \"value\": " << fixed(f.value, 3)
          << ", \"unit\": " << jsonString(f.unit);
        if (f.target)
            o << ", \"target\": " << jsonString(f.target->text()) << ", \"met\": " << (f.target->metBy(f.value) ? "true" : "false");
        o << "}" << (i + 1 < figures.size() ? ",\n" : "\n");
    }
    o << "  ]\n}\n";
    return o.str();
}

namespace {

// The rendered drive through level 10 at the qualities first..last (0 low, 1 medium,
// 2 high): each quality's median frame, and the main thread's processor time a frame
// (less disturbed by other work on the machine than the wall clock). Returns the GL
// renderer's name, or a "none (...)" text when the window did not open.
std::string renderedDrives(const BenchmarkRun& run, int first, int last, std::vector<Figure>& figures,
                           std::ostream& out) {
    std::string renderer = "none (no display)";
    for (int quality = first; run.window && quality <= last; ++quality) {
        const char* qualityName = quality == 0 ? "low" : (quality == 1 ? "medium" : "high");
        out << "benchmark: drive through level 10 in the window at " << qualityName << " quality, " << kFlyFrames
            << " frames\n" << std::flush;
        auto rt = levelRuntime(run.assets, kModes[0], 10);
        rt->prefs().setInt(hw::settingkeys::GraphicsQuality, quality);
        hw::autopilot::Autopilot ap(*rt);
        ap.drive();
        for (int i = 0; i < kFlyStartFrames; ++i) rt->step(kFrame);
        hw::FrameReport report;
        hw::DesktopOptions d;
        d.maxFrames = kFlyFrames;
        d.report = &report;
        if (run.window->runDesktop(*rt, std::move(d)) != 0) {
            out << "benchmark: the window could not be opened\n";
            return "none (the window did not open)";
        }
        renderer = report.glRenderer;
        std::optional<Target> budget;
        if (quality == 0) budget = atMost(kRenderLowMs);
        if (quality == 1) budget = atMost(kRenderMediumMs);
        const std::string name = std::string("rendered frame, level 10 drive, ") + qualityName;
        figures.push_back({name + ", median", report.medianFrameMs, "ms", budget});
        figures.push_back({name + ", main thread's processor time, median", report.medianFrameCpuMs, "ms"});
    }
    return renderer;
}

// Prints the machine and the table of figures (and writes the JSON file when asked);
// returns `status`, or 2 when the file could not be written.
int printFigures(const BenchmarkRun& run, const std::string& renderer, const std::vector<Figure>& figures,
                 int status, std::ostream& out) {
    const std::vector<std::pair<std::string, std::string>> machine{
        {"cpu", cpuName()}, {"gl renderer", renderer}, {"build type", HAULWAY_BUILD_TYPE}};
    out << '\n';
    for (const auto& [k, v] : machine) out << k << ": " << v << '\n';
    std::size_t width = 0;
    for (const Figure& f : figures) width = std::max(width, f.name.size());
    int met = 0, targets = 0;
    for (const Figure& f : figures) {
        out << f.name << std::string(width + 2 - f.name.size(), ' ');
        const std::string v = fixed(f.value, f.value >= 100 ? 0 : 2);
        std::string row = std::string(v.size() < 10 ? 10 - v.size() : 0, ' ') + v + ' ' + f.unit;
        if (f.target) {
            ++targets;
            const bool ok = f.target->metBy(f.value);
            met += ok;
            row += std::string(row.size() < 24 ? 24 - row.size() : 1, ' ') + "target " + f.target->text() +
                   (ok ? "  met" : "  NOT MET");
        }
        out << row << '\n';
    }
    out << met << " of " << targets << " targets met\n";
    if (!run.jsonFile.empty()) {
        std::ofstream json(run.jsonFile);
        json << figuresJson(machine, figures);
        json.close();
        if (!json) {
            out << "benchmark: cannot write " << run.jsonFile << '\n';
            return 2;
        }
        out << "figures written to " << run.jsonFile << '\n';
    }
    return status;
}

// HAULWAY_BENCHMARK_ONLY=low (or medium, high) runs only the rendered drive at that
// quality: the quick figure to compare while working on the frame. -1: the whole set
// (another value is said to be unknown).
int onlyDriveQuality(std::ostream& out) {
    const char* only = std::getenv("HAULWAY_BENCHMARK_ONLY");
    if (!only) return -1;
    const std::string q = only;
    const int quality = q == "low" ? 0 : q == "medium" ? 1 : q == "high" ? 2 : -1;
    if (quality < 0) out << "benchmark: HAULWAY_BENCHMARK_ONLY=" << q << " is not low, medium or high; the whole set runs\n";
    return quality;
}

}  // namespace

int runBenchmark(const BenchmarkRun& run, std::ostream& out) {
    std::vector<Figure> figures;
    int status = 0;
    if (const int only = onlyDriveQuality(out); only >= 0) {
        if (!run.window) out << "benchmark: the rendered drive needs a display (and no --headless)\n";
        const std::string renderer = renderedDrives(run, only, only, figures, out);
        return printFigures(run, renderer, figures, renderer.starts_with("none") ? 1 : 0, out);
    }

    out << "benchmark: loading \"GamePlay\" " << kLoads << " times\n" << std::flush;
    {
        hw::Runtime rt(quiet(run.assets));
        std::vector<double> loads;
        for (int i = 0; i < kLoads; ++i) {
            const auto begin = Clock::now();
            std::string error;
            auto desc = rt.scenes().parseScene("GamePlay", error);
            if (!desc) {
                out << "benchmark: GamePlay not loaded: " << error << '\n';
                return 1;
            }
            auto scene = rt.scenes().build(*desc, rt);
            loads.push_back(secondsSince(begin) * 1000);
        }
        // The first load reads and parses every template; later ones find them parsed.
        figures.push_back({"scene load GamePlay, first in the process (parse, check, build)", loads.front(), "ms"});
        figures.push_back({"scene load GamePlay, again (templates parsed)", median({loads.begin() + 1, loads.end()}), "ms"});

        // As a later run loads it: a library of its own each time, reading the check an
        // earlier run kept instead of the files.
        TempFolder kept;
        std::vector<double> keptLoads;
        for (int i = 0; i <= kLoads; ++i) {
            hw::SceneLibrary library(run.assets);
            library.keepCheckedScenesIn(kept.path);
            const auto begin = Clock::now();
            std::string error;
            auto desc = library.parseScene("GamePlay", error);
            if (!desc) return 1;  // the loads above read it
            auto scene = library.build(*desc, rt);
            if (i > 0) keptLoads.push_back(secondsSince(begin) * 1000);  // the first keeps it
        }
        figures.push_back({"scene load GamePlay, from the check kept by an earlier run (read back, build)",
                           median(keptLoads), "ms"});
    }

    double busiest = 0;
    std::string busiestAt;
    std::vector<std::pair<const Mode*, int>> levels;
    for (const Mode& mode : kModes)
        for (int level = 1; level <= kLevels; ++level) levels.push_back({&mode, level});
    std::vector<double> gameSeconds;
    for (const auto& [mode, level] : levels) {
        const std::string l = label(*mode, level);
        out << "benchmark: " << l << " under the autopilot\n" << std::flush;
        LevelTimes t = driveLevel(run.assets, *mode, level, false);
        const LevelTimes framed = driveLevel(run.assets, *mode, level, true);  // the same frames again, each timed
        t.worstFrame = framed.worstFrame;
        t.worstAt = framed.worstAt;
        if (!t.won) {
            out << "benchmark: " << l << " was not won\n";
            status = 1;
        }
        gameSeconds.push_back(t.gameSeconds);
        figures.push_back({l + " headless in the loop", t.gameSeconds / t.wallSeconds, "x real time", atLeast(kLoopTimes)});
        figures.push_back({l + " frame, mean", t.wallSeconds / t.frames * 1e6, "us"});
        figures.push_back({l + " frame, slowest (processor time, frame " + std::to_string(t.worstAt) + ")",
                           t.worstFrame * 1e6, "us", atMost(kSlowestFrameUs)});
        if (t.worstFrame > busiest) busiest = t.worstFrame, busiestAt = l + ", frame " + std::to_string(t.worstAt);
    }
    figures.push_back({"slowest frame (" + busiestAt + ")", busiest * 1e6, "us", atMost(kSlowestFrameUs)});

    // Whole processes: a program that starts and quits at once on the data folder of an
    // earlier run (the fixed cost), and each level driven to its win by a process of its own.
    out << "benchmark: whole processes\n" << std::flush;
    {
        TempFolder data;
        const std::vector<std::string> startArgs{"--headless", "--data-dir", data.path.string(),
                                                 "--assets", run.assets.string(), "--frames", "0"};
        std::vector<double> starts{processSeconds(run.program, startArgs)};  // lays down the store
        for (int i = 0; i < kLoads; ++i) starts.push_back(processSeconds(run.program, startArgs));
        if (*std::min_element(starts.begin(), starts.end()) < 0) {
            out << "benchmark: the program could not be started again\n";
            status = 1;
        } else {
            starts.erase(starts.begin());
            figures.push_back({"process start-up and exit (existing data folder, boot scene, no frame)",
                               median(starts) * 1000, "ms", atMost(kStartUpMs)});
        }
        // A level driven to its win by a process of its own on a fresh data folder.
        auto driveLevel = [&](const char* scene, int level) {
            TempFolder fresh;
            return processSeconds(run.program, {"--headless", "--autopilot", "--scene", scene, "--level",
                                                std::to_string(level), "--data-dir", fresh.path.string(),
                                                "--assets", run.assets.string()});
        };
        // A run of each mode's first level, not counted, keeps the checked scenes in the
        // user's cache folder as a player's first launch does; the runs timed read them.
        for (const Mode& mode : kModes) driveLevel(mode.scene, 1);
        // Each level's figure is the median of a few processes, each on a fresh folder: one
        // process is a few tens of milliseconds, where a busy machine moves a single run by half.
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const auto& [mode, level] = levels[i];
            std::vector<double> runs;
            for (int r = 0; r < kProcessRuns; ++r) runs.push_back(driveLevel(mode->scene, level));
            const double s = *std::min_element(runs.begin(), runs.end()) <= 0 ? -1 : median(runs);
            if (s <= 0) {
                out << "benchmark: " << label(*mode, level) << " as a process did not end in a win\n";
                status = 1;
                continue;
            }
            figures.push_back({label(*mode, level) + " as a whole process", gameSeconds[i] / s, "x real time",
                               atLeast(kProcessTimes)});
        }
    }

    // The same drive at each graphics quality.
    const std::string renderer = renderedDrives(run, 0, 2, figures, out);

    if (run.window && !renderer.starts_with("none")) {
        out << "benchmark: the window's memory over " << kLongDriveFrames << " frames of level 10 at medium quality\n"
            << std::flush;
        const WindowMemory m = windowMemory(run, kLongDriveFrames, out);
        if (!m.ok) {
            out << "benchmark: the window's memory could not be measured\n";
            status = 1;
        } else {
            figures.push_back({"window peak resident memory, level 10 drive, medium, " +
                                   std::to_string(kLongDriveFrames) + " frames",
                               m.peakMb, "MB", atMost(kWindowMb)});
            figures.push_back({"window resident memory growth over that drive (its second tenth to its ninth)", m.lateMb - m.earlyMb,
                               "MB", atMost(kWindowGrowthMb)});
        }
    }

    return printFigures(run, renderer, figures, status, out);
}

}  // namespace app
