// haulway: the game in a window, or headless (console scripts, scene checks, the demo).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "platform/Runtime.h"
#include "platform/console/Console.h"
#include "platform/console/ConsoleScript.h"
#include "platform/scene/CheckScenes.h"
#include "state/ConsoleStatics.h"
#include "state/PrefKeys.h"
#include "state/SharedState.h"

#ifndef HAULWAY_ASSETS_DIR
#define HAULWAY_ASSETS_DIR "assets"
#endif

namespace {

constexpr const char* kBootScene = "Boot";
constexpr float kFrameSeconds = 1.0f / 60.0f;
// A headless run with no script and no --frames shows ten seconds of the game.
constexpr int kDefaultHeadlessFrames = 600;

std::filesystem::path assetsFolder(const app::Options& o) {
    if (!o.assetsDir.empty()) return o.assetsDir;
    if (const char* env = std::getenv("HAULWAY_ASSETS"); env && *env) return env;
    return HAULWAY_ASSETS_DIR;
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

}  // namespace

int main(int argc, char** argv) {
    app::ParsedOptions parsed = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "haulway: " << parsed.error << '\n';
        return 2;
    }
    const app::Options& opt = parsed.options;
    if (opt.help) {
        std::cout << app::usageText();
        return 0;
    }

    const std::filesystem::path assets = assetsFolder(opt);
    if (opt.checkScenes) return hw::checkScenesCommand(hw::SceneLibrary(assets), std::cout);

    // Lines from before the runtime exists are kept and handed to its log.
    hw::Log early(false);
    hw::RuntimeServices services;
    services.settings = hw::Settings::load((assets / "settings.json").string(), early);
    services.scenes = std::make_unique<hw::SceneLibrary>(assets);
    const std::filesystem::path dataDir =
        opt.dataDir.empty() ? hw::Preferences::defaultFolder() : std::filesystem::path(opt.dataDir);
    // A store that cannot be opened falls back to memory and says so in the log.
    services.prefs = hw::Preferences::open(dataDir / "prefs.sqlite3", early);

    hw::Runtime rt(std::move(services));
    for (const auto& l : early.lines()) rt.log().line(l);
    early.setEcho(true);  // the store reports later write failures here

    const std::string scene = opt.scene.empty() ? kBootScene : opt.scene;
    if (opt.level) {
        hw::state::LevelSelection::LevelNo = *opt.level;
        rt.prefs().setInt(hw::keys::CurrentLevels, *opt.level);
        // The parking scene sets up the level stored for mode two.
        if (scene == "ParkingScene") rt.prefs().setInt(hw::keys::ModetwoCurrentLevels, *opt.level);
    }
    if (!startScene(rt, scene)) {
        if (!opt.scene.empty()) {
            std::cerr << "haulway: cannot start scene " << scene << '\n';
            return 1;
        }
        rt.log().line("haulway: no boot scene \"" + scene + "\" in " + assets.string() + "; starting empty");
    }

    hw::Console console(rt, hw::state::consoleStatics());
    if (!opt.script.empty()) {
        std::ifstream in(opt.script);
        if (!in) {
            std::cerr << "haulway: cannot read script " << opt.script << '\n';
            return 1;
        }
        rt.log().setEcho(false);  // the script reads the log itself
        return hw::runScript(console, in, opt.script, std::cout, std::cerr);
    }
    if (opt.console) {
        rt.log().setEcho(false);
        return hw::runInteractive(console, std::cin, std::cout);
    }

    if (!opt.headless && hasDisplay())
        rt.log().line("haulway: the desktop window is not built yet; running headless");
    if (opt.autopilot) rt.log().line("haulway: the autopilot is not built yet; the scene runs undriven");
    if (!opt.screenshot.empty()) rt.log().line("haulway: --screenshot needs the desktop window; none taken");
    const int frames = opt.frames.value_or(kDefaultHeadlessFrames);
    for (int i = 0; i < frames && !rt.os().quitRequested(); ++i) rt.step(kFrameSeconds);
    return 0;
}
