#pragma once
// Running console lines from a script file or from an interactive stream.
#include <iosfwd>
#include <string>

namespace hw {

class Console;

/// Runs every line of `in`. Answers of get/ads/urls/log go to `out`, one item a line.
/// A failed expectation is reported on `err` as "LABEL:LINE: expect failed: ..." and the
/// script goes on; an error (unknown command, a REF that names nothing) is reported the
/// same way and ends the script. Returns 0 when every line ran and every expect held,
/// else 1.
int runScript(Console& console, std::istream& in, const std::string& label, std::ostream& out,
              std::ostream& err);

/// Reads lines until the end of `in` (or "quit") and writes each answer on one line.
/// Returns 1 when any expectation failed, else 0.
int runInteractive(Console& console, std::istream& in, std::ostream& out);

}  // namespace hw
