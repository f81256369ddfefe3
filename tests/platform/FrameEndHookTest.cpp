// Frame-end hooks run after everything else in a frame, the scene change included, and
// may remove themselves; the scene-load count rises with every scene that replaces one.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "support/QuietServices.h"

using namespace hw;

TEST(FrameEndHook, RunsAfterTheSceneChangeAndCanRemoveItself) {
    Runtime rt(testsupport::quietServices());
    rt.newScene("first");
    const std::uint64_t loads = rt.sceneLoadCount();
    std::vector<std::string> seen;
    int id = 0;
    id = rt.addFrameEndHook([&](Runtime& r) {
        seen.push_back(r.sceneName());
        if (seen.size() == 2) r.removeFrameEndHook(id);
    });
    int other = 0;
    rt.addFrameEndHook([&](Runtime&) { ++other; });
    rt.step(1.0f / 60);
    rt.newScene("second");
    EXPECT_EQ(rt.sceneLoadCount(), loads + 1);
    rt.step(1.0f / 60);
    rt.step(1.0f / 60);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(other, 3);
}
