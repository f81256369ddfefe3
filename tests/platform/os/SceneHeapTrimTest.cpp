// The heap is trimmed once per shown scene, after its first frames: not every frame
// (each trim costs page faults later), and again after every load, a reload of the same
// scene too.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/os/SceneHeapTrim.h"

using namespace hw;

TEST(SceneHeapTrim, TrimsOnceOnTheThirdFrameOfEachLoadedScene) {
    struct Case {
        const char* what;
        std::vector<std::uint64_t> loadsPerFrame;  // the runtime's scene load count after each frame
        std::vector<int> trimmedFrames;            // 1-based
    };
    const Case cases[] = {
        {"one scene for a while", {1, 1, 1, 1, 1, 1, 1}, {3}},
        {"a scene left after two frames", {1, 1, 2, 2, 2, 2}, {5}},
        {"a second scene later", {1, 1, 1, 1, 2, 2, 2, 2}, {3, 7}},
        {"the first count is zero", {0, 0, 0, 0}, {3}},
        {"a new scene every frame", {1, 2, 3, 4}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneHeapTrim trim;
        std::vector<int> trimmed;
        for (std::size_t i = 0; i < c.loadsPerFrame.size(); ++i)
            if (trim.due(c.loadsPerFrame[i])) trimmed.push_back(static_cast<int>(i) + 1);
        EXPECT_EQ(trimmed, c.trimmedFrames);
    }
}
