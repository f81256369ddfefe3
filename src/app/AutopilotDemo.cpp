/*
 * Plays one level without a player: the autopilot is given its goal, then the runtime is stepped
 * frame by frame until the run ends. The pilot's lines go to the stream as they come, followed by
 * a summary of its report, the advertising requests and the stored preferences.
 */
#include "app/AutopilotDemo.h"

#include <ostream>
#include <string>

#include "autopilot/Autopilot.h"
#include "platform/Runtime.h"
#include "state/PrefKeys.h"

namespace app {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

}  // namespace

// Returns 0 only for a won level, so the result can serve as a process exit code.
int runHeadlessDemo(hw::Runtime& rt, hw::autopilot::Autopilot& ap, std::ostream& out, int frameLimit, int level) {
    using hw::autopilot::isOver;
    out << "haulway autopilot demo: first launch, consent, menus, mode one, level " << level << '\n';
    // The callback holds the stream by reference and stays set after this function returns, so the
    // stream must outlive any later use of the pilot.
    ap.onLine = [&out](const std::string& line) { out << line << '\n'; };
    ap.play(level);
    // The limit counts simulated frames: 3600 is one minute of game time.
    for (int i = 0; i < frameLimit && !isOver(ap.phase()) && !rt.os().quitRequested(); ++i) rt.step(kFrameSeconds);
    if (!isOver(ap.phase())) out << "autopilot: gave up after " << frameLimit << " frames (" << ap.status() << ")\n";
    printDemoSummary(rt, ap, out);
    return ap.phase() == hw::autopilot::Phase::Won ? 0 : 1;
}

void printDemoSummary(hw::Runtime& rt, const hw::autopilot::Autopilot& ap, std::ostream& out) {
    const auto& rep = ap.report();
    out << "\n== outcome: " << ap.status() << '\n';
    out << "== route taken (" << rep.route.size() << " points)\n";
    for (const auto& r : rep.route) out << "  " << r << '\n';
    out << "== advertising requests (" << rt.ads().requests().size() << ")\n";
    for (const auto& a : rt.ads().requests()) out << "  " << a << '\n';
    out << "== preferences\n";
    // Presence is asked first, so a missing key is not shown as a default value. Control is read
    // as text, the others as integers.
    for (std::string_view key : hw::keys::all) {
        std::string k(key);
        if (!rt.prefs().has(k))
            out << "  " << k << " (not stored)\n";
        else if (key == hw::keys::Control)
            out << "  " << k << " = \"" << rt.prefs().getString(k) << "\"\n";
        else
            out << "  " << k << " = " << rt.prefs().getInt(k) << '\n';
    }
    if (ap.phase() == hw::autopilot::Phase::Won)
        out << "== level " << rep.level << " won; the win dialog is shown\n";
}

}  // namespace app
