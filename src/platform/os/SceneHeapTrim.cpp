#include "platform/os/SceneHeapTrim.h"

#include <malloc.h>

namespace hw {

bool SceneHeapTrim::due(std::uint64_t sceneLoads) {
    if (!started_ || sceneLoads != scene_) {
        started_ = true;
        scene_ = sceneLoads;
        frames_ = 0;
    }
    return ++frames_ == kFramesBeforeTrim;
}

void SceneHeapTrim::afterFrame(std::uint64_t sceneLoads) {
    // glibc's trim also returns free pages inside the heap, not only at its top.
    if (due(sceneLoads)) malloc_trim(0);
}

}  // namespace hw
