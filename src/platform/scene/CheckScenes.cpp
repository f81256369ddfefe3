/*
 * Prints what the library's checkAll returns; the counts are written only when that list is empty,
 * since any fault returns 1 first.
 */
#include "platform/scene/CheckScenes.h"

#include "platform/scene/SceneLibrary.h"

namespace hw {

int checkScenesCommand(const SceneLibrary& library, std::ostream& out) {
    std::vector<std::string> faults = library.checkAll();
    for (const std::string& f : faults) out << f << '\n';
    if (!faults.empty()) return 1;
    out << "scenes ok: " << library.sceneNames().size() << " scenes, " << library.templateNames().size()
        << " templates\n";
    return 0;
}

}  // namespace hw
