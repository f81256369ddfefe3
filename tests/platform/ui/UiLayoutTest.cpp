// Rectangles and alpha of UI objects on the reference canvas.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

using namespace hw;
using namespace uitest;

namespace {

void expectRect(const ScreenRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.w, w, 1e-3f);
    EXPECT_NEAR(r.h, h, 1e-3f);
}

// The missing-element check is a non-fatal EXPECT, since gtest's ASSERT macros cannot be used in a
// function that returns a value. A missing element therefore marks the test failed, with the
// object's path, and the caller goes on with a default rectangle instead of dereferencing an empty
// optional.
ScreenRect rectOf(const Scene& s, const SceneObject& o) {
    auto e = uiElementOf(s, o);
    EXPECT_TRUE(e.has_value()) << o.path();
    return e ? e->rect : ScreenRect{};
}

}  // namespace

TEST(UiLayout, AnchorsPivotAndStretchOnTheCanvas) {
    struct Case {
        const char* what;
        Vec3 anchorMin, anchorMax, pivot, offset, size;
        ScreenRect expected;
    };
    // The expected boxes assume a 1280 x 720 canvas with y growing downwards. Size is added to the
    // span between the anchors, so the stretched case gives 1280 - 40 = 1240 wide. The pivot is
    // the point of the box that lands on anchor plus offset: in the last case x = 640 - 0.25 * 200
    // = 590 and y = 360 - 1 * 100 = 260.
    const Case cases[] = {
        {"centred with offset", {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {10, 20, 0}, {200, 100, 0},
         {550, 330, 200, 100}},
        {"stretched with margins", {0, 0, 0}, {1, 1, 0}, {0.5f, 0.5f, 0}, {0, 0, 0}, {-40, -20, 0},
         {20, 10, 1240, 700}},
        {"top-left corner, pivot top-left", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {30, 40, 0}, {100, 50, 0},
         {30, 40, 100, 50}},
        {"bottom-right corner, pivot bottom-right", {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {-10, -10, 0}, {100, 50, 0},
         {1170, 660, 100, 50}},
        {"stretched across the top", {0, 0, 0}, {1, 0, 0}, {0.5f, 0, 0}, {0, 5, 0}, {0, 60, 0}, {0, 5, 1280, 60}},
        {"pivot off-centre moves the box, not the anchor", {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.25f, 1, 0},
         {0, 0, 0}, {200, 100, 0}, {590, 260, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own runtime and scene, so no box or canvas carries over from the case
        // before.
        Runtime rt(quiet());
        Scene& s = rt.newScene("t");
        SceneObject& root = canvas(s, "Canvas");
        SceneObject& o = s.createObject("Box", &root);
        auto& r = o.add<UiRect>();
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.offset = c.offset;
        r.size = c.size;
        s.activateAll();
        ScreenRect got = rectOf(s, o);
        expectRect(got, c.expected.x, c.expected.y, c.expected.w, c.expected.h);
    }
}

TEST(UiLayout, NestingScaleAndAlphaCarryDownTheTree) {
    Runtime rt(quiet());
    Scene& s = rt.newScene("t");
    SceneObject& root = canvas(s, "Canvas");
    SceneObject& panel = s.createObject("Panel", &root);
    auto& pr = panel.add<UiRect>();
    // Anchors, pivot and offset keep their defaults, and the expected 440, 260 below relies on
    // these centring the panel: 640 - 400 / 2 and 360 - 200 / 2.
    pr.size = {400, 200, 0};
    pr.alpha = 0.5f;
    // Top-right corner of the panel.
    SceneObject& close = s.createObject("Close", &panel);
    auto& cr = close.add<UiRect>();
    cr.anchorMin = cr.anchorMax = {1, 0, 0};
    cr.pivot = {1, 0, 0};
    cr.size = {50, 50, 0};
    cr.alpha = 0.5f;
    auto& img = close.add<Image>();
    img.color = {1, 0, 0, 0.8f};
    // A child without a UiRect fills its parent.
    SceneObject& label = s.createObject("Label", &close);
    label.add<Text>().text = "X";
    s.activateAll();

    expectRect(rectOf(s, panel), 440, 260, 400, 200);
    expectRect(rectOf(s, close), 790, 260, 50, 50);
    expectRect(rectOf(s, label), 790, 260, 50, 50);
    // 0.5 of the panel times 0.5 of its own rectangle; the image's colour alpha is not part of the
    // element's alpha and only enters in the draw list.
    EXPECT_NEAR(uiElementOf(s, close)->alpha, 0.25f, 1e-6f);

    // Half scale about the panel's centre pulls the corner button in with it.
    panel.setLocalScale({0.5f, 0.5f, 1});
    expectRect(rectOf(s, panel), 540, 310, 200, 100);
    // The panel's right edge is now at 540 + 200 = 740, and the button, itself halved to 25, ends
    // there: 740 - 25 = 715.
    expectRect(rectOf(s, close), 715, 310, 25, 25);

    auto items = uiDrawList(s);
    // The panel has a rectangle but no image or text, so only the button's image and the label are
    // listed. The check is fatal because the lines below index both items.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, UiDrawItem::ImageItem);
    EXPECT_NEAR(items[0].color.a, 0.2f, 1e-6f);  // 0.8 of the image times 0.25 down the tree
    EXPECT_EQ(items[1].kind, UiDrawItem::TextItem);
    EXPECT_EQ(items[1].label, "X");
    EXPECT_NEAR(items[1].fontSize, 12.0f, 1e-4f);  // 24 at half scale

    // Scaled to 0 (a dialog before its pop-in tween): nothing of it has any area.
    panel.setLocalScale({0, 0, 1});
    EXPECT_TRUE(rectOf(s, panel).empty());
    EXPECT_TRUE(rectOf(s, close).empty());
    EXPECT_FALSE(rectOf(s, close).contains(790, 260));
}

TEST(UiLayout, DrawOrderFollowsCanvasSortOrderThenTreeAndSkipsHiddenParts) {
    Runtime rt(quiet());
    Scene& s = rt.newScene("t");
    // Created first but sorted at 10, so D would wrongly lead the list if creation order decided
    // between canvases.
    SceneObject& top = canvas(s, "Dialogs", 10);
    SceneObject& world = s.createObject("World");  // outside any canvas: not UI
    world.add<Image>();
    SceneObject& hud = canvas(s, "Hud", 0);
    SceneObject& a = boxAt(s, hud, "A", 100, 100);
    a.add<Image>();
    SceneObject& a1 = boxAt(s, a, "A1", 10, 10);
    a1.add<Image>();
    SceneObject& b = boxAt(s, hud, "B", 200, 100);
    b.add<Image>();
    SceneObject& off = boxAt(s, hud, "Off", 300, 100);
    off.add<Image>();
    off.setActive(false);
    SceneObject& hidden = boxAt(s, hud, "HiddenImage", 400, 100);
    hidden.add<Image>().setEnabled(false);
    SceneObject& d = boxAt(s, top, "D", 100, 100);
    d.add<Image>();
    SceneObject& muted = canvas(s, "Muted", 20);
    // With sort order 20 its image would come last; disabling the canvas component drops
    // everything beneath it, although the objects stay active.
    muted.get<Canvas>()->setEnabled(false);
    boxAt(s, muted, "M", 100, 100).add<Image>();
    s.activateAll();

    std::vector<std::string> order;
    for (auto& item : uiDrawList(s)) order.push_back(item.object->name());
    // Within a canvas a parent comes before its children, and a whole subtree before the next
    // sibling, hence A1 ahead of B.
    EXPECT_EQ(order, (std::vector<std::string>{"A", "A1", "B", "D"}));
    EXPECT_FALSE(uiElementOf(s, off).has_value());
    EXPECT_FALSE(uiElementOf(s, world).has_value());
}

TEST(UiLayout, HorizontalFillShowsTheLeftPartAndClamps) {
    Runtime rt(quiet());
    Scene& s = rt.newScene("t");
    SceneObject& root = canvas(s, "Canvas");
    SceneObject& bar = boxAt(s, root, "Bar", 640, 360, 400, 20);
    auto& img = bar.add<Image>();
    img.fillAmount = 0.25f;
    s.activateAll();
    auto items = uiDrawList(s);
    ASSERT_EQ(items.size(), 1u);
    // The bar's left edge is 640 - 200 = 440, and a quarter of 400 leaves 100 filled.
    expectRect(items[0].filledRect, 440, 350, 100, 20);
    img.fillAmount = 1.7f;
    EXPECT_FLOAT_EQ(uiDrawList(s)[0].fill, 1.0f);
    img.fillAmount = 0.5f;
    img.fillMethod = Image::FillRadial;
    // The list is built afresh, because the items fetched earlier hold the values from before
    // these changes.
    items = uiDrawList(s);
    EXPECT_FLOAT_EQ(items[0].fill, 0.5f);
    expectRect(items[0].filledRect, 440, 350, 400, 20);  // the renderer cuts the sector
}
