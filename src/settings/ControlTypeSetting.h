#pragma once
// The on-screen control type chosen on the settings pages: the levels of both modes open
// with it, and their control switch continues from it.
namespace hw {
class Runtime;
}

namespace hw::settings {

/// Sets the type the levels start with (0 buttons, 2 steering wheel).
void applyOnScreenControls(Runtime& runtime, int type);

}  // namespace hw::settings
