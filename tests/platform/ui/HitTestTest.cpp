// Which button a press at a point reaches, with locks, blockers, labels and canvases on top.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

using namespace hw;
using namespace uitest;

namespace {

SceneObject& button(Scene& s, SceneObject& parent, const char* name, float cx, float cy) {
    SceneObject& o = boxAt(s, parent, name, cx, cy);
    o.add<Image>();
    o.add<Button>();
    return o;
}

}  // namespace

TEST(UiHitTest, TopMostTargetDecides) {
    Runtime rt(quiet());
    Scene& s = rt.newScene("t");
    SceneObject& hud = canvas(s, "Hud");

    // Column 1: a plain button.
    button(s, hud, "Open", 100, 100);
    // Column 2: a level button under its lock, the lock a child of the button.
    SceneObject& level2 = button(s, hud, "Level2", 200, 100);
    boxAt(s, level2, "Lock", 40, 40).add<Image>();
    // Column 3: the lock a later sibling lying over the button.
    button(s, hud, "Level3", 300, 100);
    boxAt(s, hud, "Lock3", 300, 100).add<Image>();
    // Column 4: an unlocked level: its lock object is inactive.
    SceneObject& level4 = button(s, hud, "Level4", 400, 100);
    boxAt(s, level4, "Lock", 40, 40).add<Image>();
    level4.child("Lock")->setActive(false);
    // Column 5: a decorative image with raycastTarget off and a label over the button.
    SceneObject& deco = button(s, hud, "Deco", 500, 100);
    boxAt(s, deco, "Shine", 40, 40).add<Image>().raycastTarget = false;
    boxAt(s, deco, "Label", 40, 40).add<Text>().text = "Play";
    // Column 6: an inactive button over a background image.
    boxAt(s, hud, "Backdrop", 600, 100).add<Image>().raycastTarget = false;
    button(s, hud, "Gone", 600, 100).setActive(false);
    // Column 7: a button under an invisible blocking rectangle.
    button(s, hud, "Covered", 700, 100);
    boxAt(s, hud, "Blocker", 700, 100).get<UiRect>()->blocksPointer = true;
    // Column 8: a button drawn over a raycast image: the button is on top.
    boxAt(s, hud, "Panel", 800, 100).add<Image>();
    button(s, hud, "OnPanel", 800, 100);
    // Column 9: a button under a disabled image component.
    button(s, hud, "UnderDisabled", 900, 100);
    boxAt(s, hud, "Faded", 900, 100).add<Image>().setEnabled(false);
    // Column 10: a non-interactable button still swallows the press for itself.
    button(s, hud, "Dead", 1000, 100).get<Button>()->interactable = false;
    // Column 11: two canvases overlap: the higher sort order lies on top although it
    // comes first in the scene.
    SceneObject& dialogs = canvas(s, "Dialogs", 5);
    button(s, dialogs, "DialogOk", 1100, 100);
    SceneObject& hud2 = canvas(s, "Hud2", 0);
    button(s, hud2, "HudBehind", 1100, 100);
    s.activateAll();

    struct Case {
        const char* what;
        float x, y;
        const char* expected;  // nullptr: no button
    };
    const Case cases[] = {
        {"plain button", 100, 100, "Open"},
        {"edge of the plain button", 139, 139, "Open"},
        {"just outside it", 141, 100, nullptr},
        {"lock child over a level button", 200, 100, nullptr},
        {"lock sibling over a level button", 300, 100, nullptr},
        {"inactive lock", 400, 100, "Level4"},
        {"non-raycast image and label over a button", 500, 100, "Deco"},
        {"inactive button", 600, 100, nullptr},
        {"button under a blocking rect", 700, 100, nullptr},
        {"button over a raycast image", 800, 100, "OnPanel"},
        {"button under a disabled image", 900, 100, "UnderDisabled"},
        {"non-interactable button", 1000, 100, "Dead"},
        {"higher canvas sort order on top", 1100, 100, "DialogOk"},
        {"empty space", 640, 600, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Button* b = hitTest(s, c.x, c.y);
        std::string got = b ? b->object().name() : "(none)";
        EXPECT_EQ(got, c.expected ? c.expected : "(none)");
    }
}

TEST(UiHitTest, TapLandsOnTheObjectOnlyWhenNothingCoversIt) {
    Runtime rt(quiet());
    Scene& s = rt.newScene("t");
    SceneObject& hud = canvas(s, "Hud");
    SceneObject& open = button(s, hud, "Open", 100, 100);
    SceneObject& locked = button(s, hud, "Locked", 300, 100);
    SceneObject& lock = boxAt(s, locked, "Lock", 40, 40);
    lock.add<Image>();
    SceneObject& hidden = button(s, hud, "Hidden", 500, 100);
    hidden.setActive(false);
    s.activateAll();
    UiPointer p;
    EXPECT_TRUE(p.tap(s, open));
    EXPECT_FALSE(p.tap(s, locked));
    EXPECT_FALSE(p.tap(s, hidden));
    EXPECT_FALSE(p.isDown());
    lock.setActive(false);  // the level is unlocked
    EXPECT_TRUE(p.tap(s, locked));
}

TEST(UiHitTest, ScaledToZeroOrUnderDisabledCanvasTakesNothing) {
    Runtime rt(quiet());
    Scene& s = rt.newScene("t");
    SceneObject& hud = canvas(s, "Hud");
    button(s, hud, "Behind", 640, 360);
    SceneObject& dialogs = canvas(s, "Dialogs", 1);
    SceneObject& panel = boxAt(s, dialogs, "Panel", 640, 360, 600, 400);
    panel.add<Image>();
    button(s, panel, "Ok", 300, 200);
    s.activateAll();

    ASSERT_NE(hitTest(s, 640, 360), nullptr);
    EXPECT_EQ(hitTest(s, 640, 360)->object().name(), "Ok");
    // A dialog waiting for its pop-in (scale 0) neither takes nor blocks presses.
    panel.setLocalScale({0, 0, 1});
    ASSERT_NE(hitTest(s, 640, 360), nullptr);
    EXPECT_EQ(hitTest(s, 640, 360)->object().name(), "Behind");
    panel.setLocalScale({1, 1, 1});
    dialogs.get<Canvas>()->setEnabled(false);
    ASSERT_NE(hitTest(s, 640, 360), nullptr);
    EXPECT_EQ(hitTest(s, 640, 360)->object().name(), "Behind");
}
