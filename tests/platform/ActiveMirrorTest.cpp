// Objects that follow another object's active flag, one frame later.
#include <gtest/gtest.h>

#include "platform/ActiveMirror.h"
#include "platform/Runtime.h"
#include "support/QuietServices.h"

using namespace hw;

TEST(ActiveMirror, MirrorsTakeTheSourcesOwnFlagInTheNextFrame) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    SceneObject& panel = s.createObject("Panel");
    SceneObject& page = s.createObject("Page", &panel);
    SceneObject& copyA = s.createObject("CopyA");
    SceneObject& copyB = s.createObject("CopyB");
    auto& mirror = s.createObject("Link").add<ActiveMirror>();
    mirror.source = &page;
    mirror.mirrors = {&copyA, &copyB, nullptr};
    s.activateAll();

    page.setActive(false);
    EXPECT_TRUE(copyA.activeSelf());
    rt.step(0.01f);
    EXPECT_FALSE(copyA.activeSelf());
    EXPECT_FALSE(copyB.activeSelf());

    // The source's own flag counts, not whether its parent shows it.
    page.setActive(true);
    panel.setActive(false);
    rt.step(0.01f);
    EXPECT_TRUE(copyA.activeSelf());
    EXPECT_TRUE(copyB.activeSelf());
}
