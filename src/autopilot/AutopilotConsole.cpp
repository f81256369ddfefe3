/*
 * Turns typed console words into calls on one Autopilot and its state into text answers. The
 * command side checks the word and its argument count together before it starts, stops or reports
 * on a drive. The query side changes nothing: it reads the phase and the level report, so a script
 * can poll it while a drive runs. Bad input comes back as a usage or error message.
 */
#include "autopilot/AutopilotConsole.h"

#include <string>

#include "autopilot/Autopilot.h"
#include "platform/console/Console.h"
#include "platform/console/ValueFormat.h"

namespace hw::autopilot {

namespace {

constexpr const char* kUsage = "usage: autopilot drive | play LEVEL | park LEVEL | seek TAG | off | status";

std::string seconds(const std::optional<double>& t) {
    return t ? console::formatFloat(static_cast<float>(*t)) : std::string("none");
}

}  // namespace

void addConsoleCommands(Console& console, Autopilot& ap) {
    // Both handlers keep a reference to the autopilot, not a copy, so it must outlive every use of
    // them by the console.
    console.addCommand("autopilot", [&ap](const std::vector<std::string>& a, ConsoleResult& r) {
        auto fail = [&r](std::string m) {
            r.status = ConsoleResult::Status::Error;
            r.message = std::move(m);
        };
        if (a.empty()) return fail(kUsage);
        const std::string& what = a[0];
        if (what == "drive" && a.size() == 1) return ap.drive();
        if (what == "off" && a.size() == 1) return ap.stop();
        if (what == "seek" && a.size() == 2) return ap.seek(a[1]);
        if (what == "status" && a.size() == 1) {
            r.answers = true;
            r.lines.push_back(ap.status());
            return;
        }
        if ((what == "play" || what == "park") && a.size() == 2) {
            auto level = console::parseInt(a[1]);
            // Text without a number, zero and negatives all stop here, so "play 0" gets the
            // message and the autopilot keeps doing what it did.
            if (!level || *level < 1)
                return fail("autopilot " + what + " needs a level number from 1, not '" + a[1] + "'");
            return what == "play" ? ap.play(*level) : ap.park(*level);
        }
        // Reached by an unknown word and also by a known one with the wrong number of arguments,
        // such as "drive 3".
        fail(kUsage);
    });

    console.addQuery("autopilot", [&ap](const std::vector<std::string>& a, std::string& error)
                                      -> std::optional<std::string> {
        if (a.empty()) return phaseName(ap.phase());
        const LevelReport& rep = ap.report();
        const std::string& what = a[0];
        if (a.size() == 1) {
            if (what == "level") return std::to_string(rep.level);
            // Game seconds from the level's start to the finish trigger and to the dialog.
            if (what == "finish") return seconds(rep.secondsToFinish());
            if (what == "dialog")
                return seconds(rep.endTime ? std::optional(*rep.endTime - rep.startTime) : std::nullopt);
            // The frame counters are unsigned and finishFrame starts at 0, so subtracting before a
            // finish would wrap to a huge number; until then the answer is 0.
            if (what == "frames")
                return std::to_string(rep.finishTime ? rep.finishFrame - rep.startFrame : 0);
            if (what == "stops") return std::to_string(rep.stops);
            if (what == "buttons") return console::join(rep.buttons, "; ");
            if (what == "position") return console::formatVec3(rep.endPosition);
        }
        error = "usage: get autopilot [level|finish|dialog|frames|stops|buttons|position]";
        return std::nullopt;
    });
}

}  // namespace hw::autopilot
