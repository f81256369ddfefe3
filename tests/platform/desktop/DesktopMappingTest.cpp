// Desktop rules that need no window: which URLs are handed to the browser, how window
// pixels map to the reference canvas, where the ad placeholders sit.
#include <gtest/gtest.h>

#include "platform/desktop/CanvasMapping.h"
#include "platform/desktop/DesktopOs.h"
#include "platform/render/AdPlaceholders.h"

using namespace hw;

// Checks three sets of desktop rules against tables, without a window. Each URL is given to
// isOpenableUrl and must be accepted or refused as its row says, with the URL printed on failure.
// Window sizes go through canvasFor and window points through windowToCanvas, which must agree on
// one scale. The canvases from canvasFor are then fed to the ad rectangle functions, so the
// placeholders are tested on tall and wide shapes too.
TEST(DesktopOs, OnlyPlainWebAddressesAreOpened) {
    struct Case { const char* url; bool open; };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.bus", true},
        {"http://example.com/privacy", true},
        {"HTTPS://example.com", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--x", false},
        {"market://details?id=x", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isOpenableUrl(c.url), c.open) << c.url;
}

// The canvas takes the window's shape: the reference canvas fits whole and one factor
// maps both axes, so nothing stretches.
TEST(CanvasMapping, OneScaleForBothAxes) {
    // w and h are the window, x and y a point in it, cx and cy the same point on the canvas. For
    // 800x600 the factor is the smaller of 800/1280 = 0.625 and 600/720 = 0.833, so the canvas is
    // 1280 by 600/0.625 = 960.
    struct Case { int w, h; float canvasW, canvasH; float x, y, cx, cy; };
    const Case cases[] = {
        {1280, 720, 1280, 720, 640, 360, 640, 360},
        {1920, 1080, 1280, 720, 960, 540, 640, 360},
        {800, 600, 1280, 960, 800, 600, 1280, 960},      // 4:3: taller canvas
        {1280, 1024, 1280, 1024, 100, 1000, 100, 1000},  // 5:4
        {2560, 1080, 1706.6666f, 720, 2560, 0, 1706.6666f, 0},  // ultra-wide: wider canvas
        {10, 10, 1280, 1280, 5, 5, 640, 640},
    };
    for (const Case& c : cases) {
        CanvasSize canvas = canvasFor(c.w, c.h);
        EXPECT_NEAR(canvas.width, c.canvasW, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas.height, c.canvasH, 1e-3f) << c.w << "x" << c.h;
        EXPECT_GE(canvas.width, kReferenceWidth);
        EXPECT_GE(canvas.height, kReferenceHeight);
        CanvasPoint p = windowToCanvas(c.x, c.y, c.w, c.h);
        EXPECT_NEAR(p.x, c.cx, 1e-3f);
        EXPECT_NEAR(p.y, c.cy, 1e-3f);
    }
    // A window of no size gives no factor to divide by, so both functions need a defined answer.
    EXPECT_EQ(canvasFor(0, 0), CanvasSize{});  // minimised: no size
    CanvasPoint none = windowToCanvas(10, 10, 0, 0);
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
}

TEST(AdPlaceholders, SitInTheirCornersOnEveryCanvas) {
    for (CanvasSize size : {CanvasSize{}, canvasFor(800, 600), canvasFor(1280, 1024), canvasFor(2560, 1080)}) {
        const ScreenRect canvas = size.rect();
        // Two opposite corners are enough, because the rectangles lie along the axes.
        auto inside = [&](const ScreenRect& r) {
            return canvas.contains(r.x, r.y) && canvas.contains(r.x + r.w, r.y + r.h);
        };
        EXPECT_TRUE(bannerRect(AdCorner::TopLeft, Ads::BannerKind::None, size).empty());
        for (auto kind : {Ads::BannerKind::Banner, Ads::BannerKind::RectBanner}) {
            ScreenRect top = bannerRect(AdCorner::TopLeft, kind, size), bottom = bannerRect(AdCorner::BottomLeft, kind, size);
            EXPECT_TRUE(inside(top) && inside(bottom));
            EXPECT_LT(top.y, 20);
            // The lower edge is measured, since the two banner kinds may differ in height.
            EXPECT_GT(bottom.y + bottom.h, size.height - 20) << "kept to the bottom corner";
            EXPECT_LT(top.x, 20);
        }
        ScreenRect card = interstitialCardRect(size), close = interstitialCloseRect(size);
        EXPECT_TRUE(inside(card));
        EXPECT_NEAR(card.centerX(), size.width / 2, 1e-3f);
        EXPECT_NEAR(card.centerY(), size.height / 2, 1e-3f);
        EXPECT_TRUE(card.contains(close.x, close.y) && card.contains(close.x + close.w, close.y + close.h));
    }
}
