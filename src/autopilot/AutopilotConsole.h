#pragma once
// The console's `autopilot` command and `get autopilot` query (see docs/console.md).
namespace hw {
class Console;
}

namespace hw::autopilot {

class Autopilot;

/// Adds to `console`:
///   autopilot drive | play LEVEL | seek TAG | off | status
///   get autopilot [level|finish|dialog|frames|stops|buttons|position]
void addConsoleCommands(Console& console, Autopilot& autopilot);

}  // namespace hw::autopilot
