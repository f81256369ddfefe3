// Desktop rules that need no window: which URLs are handed to the browser, how window
// pixels map to the reference canvas, where the ad placeholders sit.
#include <gtest/gtest.h>

#include "platform/desktop/CanvasMapping.h"
#include "platform/desktop/DesktopOs.h"
#include "platform/render/AdPlaceholders.h"

using namespace hw;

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

TEST(CanvasMapping, StretchesTheWindowOverTheReferenceCanvas) {
    struct Case { float x, y; int w, h; float cx, cy; };
    const Case cases[] = {
        {640, 360, 1280, 720, 640, 360},
        {960, 540, 1920, 1080, 640, 360},
        {800, 600, 800, 600, 1280, 720},  // 4:3: each axis on its own
        {0, 0, 1024, 768, 0, 0},
        {10, 10, 0, 0, 0, 0},              // minimised: no size
    };
    for (const Case& c : cases) {
        CanvasPoint p = windowToCanvas(c.x, c.y, c.w, c.h);
        EXPECT_FLOAT_EQ(p.x, c.cx);
        EXPECT_FLOAT_EQ(p.y, c.cy);
    }
}

TEST(AdPlaceholders, SitInTheirCornersOnTheCanvas) {
    ScreenRect canvas{0, 0, kReferenceWidth, kReferenceHeight};
    auto inside = [&](const ScreenRect& r) {
        return canvas.contains(r.x, r.y) && canvas.contains(r.x + r.w, r.y + r.h);
    };
    EXPECT_TRUE(bannerRect(AdCorner::TopLeft, Ads::BannerKind::None).empty());
    for (auto kind : {Ads::BannerKind::Banner, Ads::BannerKind::RectBanner}) {
        ScreenRect top = bannerRect(AdCorner::TopLeft, kind), bottom = bannerRect(AdCorner::BottomLeft, kind);
        EXPECT_TRUE(inside(top) && inside(bottom));
        EXPECT_LT(top.centerY(), kReferenceHeight / 2);
        EXPECT_GT(bottom.centerY(), kReferenceHeight / 2);
        EXPECT_LT(top.centerX(), kReferenceWidth / 2);
    }
    ScreenRect card = interstitialCardRect(), close = interstitialCloseRect();
    EXPECT_TRUE(inside(card));
    EXPECT_TRUE(card.contains(close.x, close.y) && card.contains(close.x + close.w, close.y + close.h));
}
