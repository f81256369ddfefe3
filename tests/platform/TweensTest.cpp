// Tweens of scale and alpha: real time, start delay, and a newer tween of a property
// taking over from the older ones once it begins.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/Tweens.h"
#include "platform/ui/UiRect.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {

struct TweenWorld : ::testing::Test {
    TweenWorld() : rt(testsupport::quietServices()), scene(rt.newScene("tweens")) {
        panel.add<UiRect>().alpha = 0;
        scene.activateAll();
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.0625f + 0.5f); ++i) rt.step(0.0625f);
    }
    float alpha() { return panel.get<UiRect>()->alpha; }
    Runtime rt;
    Scene& scene;
    SceneObject& panel = scene.createObject("Panel");
};

}  // namespace

TEST_F(TweenWorld, NewerAlphaTweenEndsTheOlderOneWhenItBegins) {
    // A long tween that holds the panel clear, then a short one that makes it opaque:
    // the panel stays opaque once the short one is over.
    rt.tweens().alpha(panel, 0.0f, 255.0f, 1.0f);
    run(2);
    rt.tweens().alpha(panel, 1.0f, 0.5f, 1.0f);
    run(0.5f);
    EXPECT_EQ(alpha(), 0.0f);  // the newer one is still waiting: the older one runs
    EXPECT_EQ(rt.tweens().count(), 2u);
    run(0.75f);
    EXPECT_NEAR(alpha(), 0.5f, 1e-4f);
    EXPECT_EQ(rt.tweens().count(), 1u);
    run(2);
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_EQ(rt.tweens().count(), 0u);
}

TEST_F(TweenWorld, ScaleAndAlphaTweensOfOneObjectRunSideBySide) {
    panel.setLocalScale({0, 0, 0});
    rt.tweens().scale(panel, {1, 1, 1}, 1.0f);
    rt.tweens().alpha(panel, 1.0f, 1.0f);
    run(0.5f);
    EXPECT_NEAR(panel.localScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(alpha(), 0.5f, 1e-4f);
    rt.setTimeScale(0);  // real time: frozen game time does not stop them
    run(0.5f);
    EXPECT_NEAR(panel.localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(alpha(), 1.0f, 1e-4f);
}
