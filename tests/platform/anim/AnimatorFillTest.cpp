// A bar whose fill follows its Animator's normalized time while the Animator is enabled.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorFill.h"
#include "platform/ui/Image.h"
#include "support/QuietServices.h"

using namespace hw;

TEST(AnimatorFill, FillFollowsTheEnabledAnimatorOnly) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    SceneObject& bar = s.createObject("Bar");
    auto& image = bar.add<Image>();
    image.fillAmount = 0.1f;
    auto& animator = bar.add<Animator>();
    animator.stateLength = 4;
    animator.setEnabled(false);
    bar.add<AnimatorFill>();
    s.activateAll();

    for (int i = 0; i < 100; ++i) rt.step(0.01f);
    EXPECT_EQ(image.fillAmount, 0.1f);  // the authored fill while the animation is off

    animator.setEnabled(true);
    for (int i = 0; i < 200; ++i) rt.step(0.01f);
    EXPECT_NEAR(image.fillAmount, 0.5f, 0.01f);
}
