// haulway: the game in a window, or headless (console scripts, scene checks, the demo).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/AssetsFolder.h"
#include "app/Options.h"
#include "app/AutopilotDemo.h"
#include "app/Benchmark.h"
#include "app/DesktopModuleFile.h"
#include "autopilot/Autopilot.h"
#include "autopilot/AutopilotConsole.h"
#include "platform/Runtime.h"
#include "platform/desktop/DesktopModule.h"
#include "platform/os/UserFolders.h"
#include "settings/ControlTypeSetting.h"
#include "platform/console/Console.h"
#include "platform/console/ConsoleScript.h"
#include "platform/scene/CheckScenes.h"
#include "platform/scene/PlacementCheck.h"
#include "state/ConsoleStatics.h"
#include "state/PrefKeys.h"
#include "state/SharedState.h"

#ifndef HAULWAY_ASSETS_DIR
#define HAULWAY_ASSETS_DIR "assets"
#endif

namespace {

// The program's first scene: it opens the splash screen.
constexpr const char* kBootScene = "Boot";
constexpr float kFrameSeconds = 1.0f / 60.0f;
// A headless run with no script and no --frames shows ten seconds of the game.
constexpr int kDefaultHeadlessFrames = 600;
// The autopilot demo gives up after ten minutes of game time.
constexpr int kAutopilotFrameLimit = 60 * 600;

std::filesystem::path assetsFolder(const app::Options& o) {
    return app::findAssets(o.assetsDir, std::getenv("HAULWAY_ASSETS"), app::executablePath(), hw::xdgDataFolders(),
                           HAULWAY_ASSETS_DIR);
}

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// Loads a scene as the game does; false when it could not be loaded (the runtime logged why).
bool startScene(hw::Runtime& rt, const std::string& name) {
    rt.loadScene(name);
    rt.applyPendingSceneChange();
    return rt.sceneName() == name;
}

// Ends a headless run: the scene's entry points run and the preferences are written
// out as when the runtime is destroyed, then the process exits without freeing the
// thousands of scene objects one by one (the system takes the memory back at once).
// What main still holds stays reachable from its frame, so a leak check at exit
// reports nothing it would not report otherwise.
[[noreturn]] void exitAfterRun(hw::Runtime& rt, int status) {
    rt.closeForExit();
    std::exit(status);
}

}  // namespace

int main(int argc, char** argv) {
    app::ParsedOptions parsed = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "haulway: " << parsed.error << '\n';
        return 2;
    }
    const app::Options& opt = parsed.options;
    if (opt.help) {
        std::cout << app::usageText() << "Game data is read from " << assetsFolder(opt).string() << "\n";
        const std::filesystem::path module = app::findDesktopModule(app::executablePath());
        if (module.empty())
            std::cout << "The window and sound module is missing: only headless runs work\n";
        else
            std::cout << "The window and sound are loaded from " << module.string() << "\n";
        return 0;
    }
    if (opt.version) {
        std::cout << app::versionText();
        return 0;
    }
    // Asked for the window (no option that runs headless) where there is no display:
    // say so instead of quietly running an invisible game.
    if (!opt.headless && !opt.console && !opt.checkScenes && !opt.benchmark && opt.script.empty() && !opt.autopilot &&
        !hasDisplay()) {
        std::cerr << app::noDisplayText();
        return 3;
    }

    const std::filesystem::path assets = assetsFolder(opt);
    if (opt.checkScenes) {
        const int files = hw::checkScenesCommand(hw::SceneLibrary(assets), std::cout);
        const int placements = hw::checkPlacementsCommand(assets, std::cout);
        return files != 0 ? files : placements;
    }
    if (opt.benchmark) {
        const std::filesystem::path self = app::executablePath();
        const hw::DesktopModule* window = nullptr;
        if (!opt.headless && hasDisplay()) {
            std::string error;
            window = app::openDesktopModule(self, error);
            if (!window) std::cerr << "haulway: " << error << "; the rendered drive is left out\n";
        }
        return app::runBenchmark({assets, self.empty() ? std::filesystem::path(argv[0]) : self, window, opt.json},
                                 std::cout);
    }

    // Lines from before the runtime exists are kept and handed to its log.
    hw::Log early(false);
    hw::RuntimeServices services;
    services.settings = hw::Settings::load((assets / "settings.json").string(), early);
    services.scenes = std::make_unique<hw::SceneLibrary>(assets);
    // Scenes checked by an earlier run are read back instead of checked again.
    if (const std::filesystem::path cache = hw::xdgCacheFolder(); !cache.empty())
        services.scenes->keepCheckedScenesIn(cache / "haulway" / "scenes");
    const std::filesystem::path dataDir =
        opt.dataDir.empty() ? hw::Preferences::defaultFolder() : std::filesystem::path(opt.dataDir);
    // A store that cannot be opened falls back to memory and says so in the log.
    services.prefs = hw::Preferences::open(dataDir / "prefs.sqlite3", early);
    services.dataFolder = dataDir;
    // A script runs in the window too when there is a display: to look at where it leads.
    const bool desktop = !opt.headless && hasDisplay() && !opt.console;
    const hw::DesktopModule* window = nullptr;
    if (desktop) {
        std::string error;
        window = app::openDesktopModule(app::executablePath(), error);
        if (!window) {
            std::cerr << "haulway: " << error << '\n';
            return 1;
        }
        services.audio = window->makeAudioDevice(early, assets / "sounds");
    }

    hw::Runtime rt(std::move(services));
    for (const auto& l : early.lines()) rt.log().line(l);
    // The levels open with the on-screen steering the player chose on the settings pages.
    if (rt.prefs().has(hw::settingkeys::OnScreenControls))
        hw::settings::applyOnScreenControls(rt, rt.playerSettings().onScreenControls);
    early.setEcho(true);  // the store reports later write failures here

    const std::string scene = opt.scene.empty() ? kBootScene : opt.scene;
    if (opt.level) {
        hw::state::LevelSelection::LevelNo = *opt.level;
        rt.prefs().setInt(hw::keys::CurrentLevels, *opt.level);
        // The parking scene sets up the level stored for mode two.
        if (scene == "ParkingScene") rt.prefs().setInt(hw::keys::ModetwoCurrentLevels, *opt.level);
    }
    if (!startScene(rt, scene)) {
        std::cerr << "haulway: cannot start scene " << scene << '\n';
        return 1;
    }

    hw::autopilot::Autopilot autopilot(rt);
    hw::Console console(rt, hw::state::consoleStatics());
    hw::autopilot::addConsoleCommands(console, autopilot);
    std::ifstream script;
    if (!opt.script.empty()) {
        script.open(opt.script);
        if (!script) {
            std::cerr << "haulway: cannot read script " << opt.script << '\n';
            return 1;
        }
        rt.log().setEcho(false);  // the script reads the log itself
        if (!desktop) exitAfterRun(rt, hw::runScript(console, script, opt.script, std::cout, std::cerr));
    }
    if (opt.console) {
        rt.log().setEcho(false);
        exitAfterRun(rt, hw::runInteractive(console, std::cin, std::cout));
    }

    // The autopilot plays level 1 (or the one asked for) from the start scene; in the
    // window its progress lines come with the log and, once the level is won, the closing
    // report follows.
    bool summaryPrinted = false;
    if (opt.autopilot && desktop) autopilot.play(opt.level.value_or(1));

    if (desktop) {
        hw::DesktopOptions d;
        // The window opens as the player left it (first run: 80 % of the desktop); a
        // scripted picture fills the screen it is taken on and leaves the store alone.
        int desktopW = 0, desktopH = 0;
        const bool knowDesktop = window->desktopSize(desktopW, desktopH);
        const hw::PlayerSettings& ps = rt.playerSettings();
        if (!opt.screenshot.empty() && knowDesktop) {
            d.window.width = desktopW;
            d.window.height = desktopH;
        } else {
            const hw::WindowSize size = hw::firstWindowSize(ps.window, knowDesktop ? desktopW : 0, knowDesktop ? desktopH : 0);
            d.window.width = size.width;
            d.window.height = size.height;
            d.window.fullscreen = ps.fullscreen;
            d.rememberWindow = true;
        }
        d.window.vsync = ps.vsync;
        d.screenshotPath = opt.screenshot;
        d.screenshotAfterFrames = opt.frames.value_or(0);
        d.maxFrames = opt.screenshot.empty() ? opt.frames.value_or(0) : 0;
        d.reportFrameTimes = true;
        // In the window a script runs whole before the first frame; the window then shows
        // the state it left (and --screenshot pictures it after --frames frames).
        int scriptStatus = 0;
        bool scriptPending = !opt.script.empty();
        d.beforeStep = [&](hw::Runtime& r, const hw::DesktopInputState& s) {
            if (scriptPending) {
                scriptPending = false;
                // As headless: an interstitial shown along the way closes at once, so the
                // window shows the screen the script reached.
                r.ads().setAutoClose(true);
                r.setDrawFrames(false);  // its frames are never shown
                scriptStatus = hw::runScript(console, script, opt.script, std::cout, std::cerr);
                r.setDrawFrames(true);
                r.ads().setAutoClose(false);
            }
            if (opt.autopilot && !summaryPrinted && autopilot.phase() == hw::autopilot::Phase::Won) {
                summaryPrinted = true;
                app::printDemoSummary(r, autopilot, std::cout);
            }
            r.input().setAxis(hw::Axis::Steer, s.controller.steering);
            r.input().setAxis(hw::Axis::Throttle, s.controller.throttle);
            r.input().setAxis(hw::Axis::Brake, s.controller.brake);
        };
        const int windowStatus = window->runDesktop(rt, std::move(d));
        return windowStatus != 0 ? windowStatus : scriptStatus;
    }

    if (!opt.screenshot.empty()) rt.log().line("haulway: --screenshot needs the desktop window; none taken");
    if (opt.autopilot) {
        rt.log().setEcho(false);  // the demo prints its own progress lines
        exitAfterRun(rt, app::runHeadlessDemo(rt, autopilot, std::cout, opt.frames.value_or(kAutopilotFrameLimit),
                                              opt.level.value_or(1)));
    }
    for (int i = 0; i < opt.frames.value_or(kDefaultHeadlessFrames) && !rt.os().quitRequested(); ++i)
        rt.step(kFrameSeconds);
    exitAfterRun(rt, 0);
}
