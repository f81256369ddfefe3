#pragma once
// `haulway --check-scenes`: every scene and template file through the loader's checks.
#include <ostream>

namespace hw {

class SceneLibrary;

/// Prints one line per faulty file, or "scenes ok: N scenes, M templates" when every
/// file passes. Returns 0 when all pass, else 1 (a process exit code).
int checkScenesCommand(const SceneLibrary& library, std::ostream& out);

}  // namespace hw
