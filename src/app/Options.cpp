/*
 * Turns the command line into an Options value and holds the fixed texts the program prints about
 * itself. The parser walks the words from left to right, splits off an inline value, and lets a
 * small helper per kind of option check and store it. The first bad word ends the walk with a
 * message in `error`; rules about pairs of options are checked only after the last word, so their
 * order on the command line does not matter.
 */
#include "app/Options.h"

#include <charconv>

namespace app {

namespace {
// The whole string must be one int: "12x" stops short of the end and "99999999999" overflows, and
// both give nullopt. from_chars also refuses a leading space or '+', but accepts '-', so the lower
// bound is left to the caller.
std::optional<int> wholeNumber(const std::string& s) {
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc{} || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}
}  // namespace

// `args` must not include the program's name, which would be refused as an unknown option. After
// an error the options hold whatever was stored before the bad word, so look at `error` first. A
// repeated option keeps its last value.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions p;
    Options& o = p.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Options with a value take it from the next word or after '='.
        std::string name = a, value;
        bool inlineValue = false;
        // Only the first '=' splits: "--json=a=b" gives the name "--json" and the value "a=b".
        // Short forms are not split, so "-h=1" ends up as an unknown option.
        if (auto eq = a.find('='); a.starts_with("--") && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        // Taking the next word moves `i` on, so the loop does not read the value as an option. A
        // next word that starts with "--" counts as a missing value; such a value has to be
        // written after '='. One with a single dash is taken, so "--level -5" fails on its range
        // instead.
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                p.error = "option " + name + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        auto flag = [&](bool& target) -> bool {
            if (inlineValue) {
                p.error = "option " + name + " takes no value";
                return false;
            }
            target = true;
            return true;
        };
        // The minimum is inclusive: "--frames 0" is accepted, "--level 0" is not. The target stays
        // as it was on failure.
        auto number = [&](std::optional<int>& target, int minimum) -> bool {
            if (!takeValue()) return false;
            auto v = wholeNumber(value);
            if (!v || *v < minimum) {
                p.error = "option " + name + " needs a whole number >= " + std::to_string(minimum) + ", not '" +
                          value + "'";
                return false;
            }
            target = v;
            return true;
        };
        auto text = [&](std::string& target) -> bool {
            if (!takeValue()) return false;
            // Catches "--json=" and an empty next word. An empty string means "not given" in the
            // checks after the loop, so it cannot be stored as a value.
            if (value.empty()) {
                p.error = "option " + name + " needs a value";
                return false;
            }
            target = value;
            return true;
        };
        bool ok;
        if (name == "--headless") ok = flag(o.headless);
        else if (name == "--console") ok = flag(o.console);
        else if (name == "--check-scenes") ok = flag(o.checkScenes);
        else if (name == "--autopilot") ok = flag(o.autopilot);
        else if (name == "--help" || name == "-h") ok = flag(o.help);
        else if (name == "--version" || name == "-V") ok = flag(o.version);
        else if (name == "--benchmark") ok = flag(o.benchmark);
        else if (name == "--json") ok = text(o.json);
        else if (name == "--script") ok = text(o.script);
        else if (name == "--scene") ok = text(o.scene);
        else if (name == "--level") ok = number(o.level, 1);
        else if (name == "--data-dir") ok = text(o.dataDir);
        else if (name == "--assets") ok = text(o.assetsDir);
        else if (name == "--screenshot") ok = text(o.screenshot);
        else if (name == "--frames") ok = number(o.frames, 0);
        else {
            // Quotes the word as typed, including any "=value" part.
            p.error = "unknown option '" + a + "' (see --help)";
            ok = false;
        }
        if (!ok) return p;
    }
    // When both rules are broken, the second message replaces the first.
    if (!o.script.empty() && o.console) p.error = "--script and --console cannot be used together";
    if (!o.json.empty() && !o.benchmark) p.error = "--json goes with --benchmark";
    return p;
}

#ifndef HAULWAY_VERSION
#define HAULWAY_VERSION "0"
#endif

std::string versionText() { return std::string("haulway ") + HAULWAY_VERSION + "\n"; }

// The text states that both variables are unset but does not check it; that is up to the caller.
std::string noDisplayText() {
    return "haulway: no display to open the game window on (DISPLAY and WAYLAND_DISPLAY are unset); "
           "run 'haulway --headless --autopilot' for the demo, or see 'haulway --help'\n";
}

// The literals join into one string, so each printed line needs its own \n. Nothing ties this list
// to the parser: an option added or renamed there must be changed here by hand.
std::string usageText() {
    return "usage: haulway [options]\n"
           "Haulway, a bus and parking driving game. With no options it opens the game window.\n"
           "\n"
           "  --headless          run without a window (also when there is no display)\n"
           "  --script FILE       run a console script; exit 0 when every expect held\n"
           "  --console           read console commands from standard input\n"
           "  --check-scenes      check every scene and template file, then exit\n"
           "  --scene NAME        start in scene NAME (default: the boot scene \"Boot\")\n"
           "  --level N           set the level in play (LevelNo and \"CurrentLevels\") first\n"
           "  --data-dir DIR      keep preferences in DIR/prefs.sqlite3\n"
           "  --assets DIR        read scenes and settings from DIR (default: env HAULWAY_ASSETS,\n"
           "                      else share/haulway/assets beside the installed program, else\n"
           "                      haulway/assets in the XDG data folders, else the source tree's)\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   save a picture of the last frame, PNG or JPEG by extension (window only)\n"
           "  --autopilot         the autopilot plays level 1 from the start scene (headless: the demo)\n"
           "  --benchmark         time scene load, every level under the autopilot, start-up and\n"
           "                      (with a display) a rendered drive; print a table, then exit\n"
           "  --json FILE         with --benchmark: write the figures to FILE as JSON\n"
           "  --help              this text\n"
           "  --version           the version, then exit\n"
           "\n"
           "In the game: arrows or WASD drive, Space brakes, Escape goes back, P pauses, F1 shows\n"
           "the controls of the screen, F11 toggles full screen, F12 saves a screenshot. Menus take\n"
           "the arrows, Enter or Space, and a game controller (D-pad, A, B, Start).\n"
           "Preferences and settings are kept in $XDG_DATA_HOME/haulway (~/.local/share/haulway).\n";
}

}  // namespace app
