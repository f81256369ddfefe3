/*
 * Places ad rectangles on the canvas: banners at the left margin, the interstitial card centred,
 * its close button derived from the card.
 */
#include "platform/render/AdPlaceholders.h"

namespace hw {

namespace {
constexpr float kMargin = 8;
}

ScreenRect bannerRect(AdCorner corner, Ads::BannerKind kind, const CanvasSize& canvas) {
    float w = 0, h = 0;
    switch (kind) {
        case Ads::BannerKind::None: return {};
        case Ads::BannerKind::Banner: w = 320; h = 50; break;
        case Ads::BannerKind::RectBanner: w = 300; h = 250; break;
    }
    // Any corner but TopLeft means the bottom: height 720 puts a Banner at 720 - 8 - 50 = 662.
    float y = corner == AdCorner::TopLeft ? kMargin : canvas.height - kMargin - h;
    return {kMargin, y, w, h};
}

ScreenRect interstitialCardRect(const CanvasSize& canvas) {
    constexpr float w = 860, h = 520;
    return {(canvas.width - w) / 2, (canvas.height - h) / 2, w, h};
}

ScreenRect interstitialCloseRect(const CanvasSize& canvas) {
    ScreenRect card = interstitialCardRect(canvas);
    constexpr float size = 56;
    // On a 1280 wide canvas, x is 210 + 860 - 56 - 12 = 1002.
    return {card.x + card.w - size - 12, card.y + 12, size, size};
}

}  // namespace hw
