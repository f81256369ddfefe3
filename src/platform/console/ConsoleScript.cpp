/*
 * Feeds lines from a stream to a Console one at a time and turns the results into output and an
 * exit code. The script runner keeps answers and diagnostics on separate streams and stops at the
 * first error, while the interactive loop has a single output stream and carries on.
 */
#include "platform/console/ConsoleScript.h"

#include <istream>
#include <ostream>

#include "platform/console/Console.h"
#include "platform/console/Tokens.h"

namespace hw {

int runScript(Console& console, std::istream& in, const std::string& label, std::ostream& out,
              std::ostream& err) {
    std::string line;
    int lineNo = 0;
    int failures = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the reported number matches the line in the file.
        ++lineNo;
        ConsoleResult r = console.run(line);
        for (const auto& l : r.lines) out << l << '\n';
        if (r.status == ConsoleResult::Status::ExpectFailed) {
            ++failures;
            err << label << ':' << lineNo << ": expect failed: " << r.message << '\n';
        } else if (r.status == ConsoleResult::Status::Error) {
            err << label << ':' << lineNo << ": error: " << r.message << '\n';
            err << label << ": stopped at line " << lineNo << '\n';
            out.flush();
            return 1;
        }
    }
    out.flush();
    if (failures) {
        err << label << ": " << failures << (failures == 1 ? " expectation" : " expectations") << " failed\n";
        return 1;
    }
    return 0;
}

int runInteractive(Console& console, std::istream& in, std::ostream& out) {
    std::string line;
    bool anyFailed = false;
    while (std::getline(in, line)) {
        auto t = console::trim(line);
        if (t == "quit" || t == "exit") break;
        ConsoleResult r = console.run(line);
        // Only a failed expectation changes the exit code here; an Error result leaves it alone.
        if (r.status == ConsoleResult::Status::ExpectFailed) anyFailed = true;
        if (console::isCommentOrBlank(line)) continue;
        out << Console::oneLine(r);
        out << '\n' << std::flush;
    }
    return anyFailed ? 1 : 0;
}

}  // namespace hw
