#pragma once
// Connects hw::Os to the desktop: URLs open in the user's browser through SDL (which
// starts the handler directly, never through a shell) and keep-awake holds off the
// screen saver. Only http and https addresses without spaces or control characters are
// handed on; anything else (a file path, an option-like string) is logged and refused.
#include <string_view>

namespace hw {

class Log;
class Os;

/// True for an http:// or https:// address of printable characters without spaces.
bool isOpenableUrl(std::string_view url);

/// Sets the hooks and applies the current keep-awake state. SDL's video must be up.
void installDesktopOs(Os& os, Log& log);
/// Clears the hooks again (before SDL shuts down).
void removeDesktopOs(Os& os);

}  // namespace hw
