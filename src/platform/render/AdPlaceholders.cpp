#include "platform/render/AdPlaceholders.h"

namespace hw {

namespace {
constexpr float kMargin = 8;
}

ScreenRect bannerRect(AdCorner corner, Ads::BannerKind kind) {
    float w = 0, h = 0;
    switch (kind) {
        case Ads::BannerKind::None: return {};
        case Ads::BannerKind::Banner: w = 320; h = 50; break;
        case Ads::BannerKind::RectBanner: w = 300; h = 250; break;
    }
    float y = corner == AdCorner::TopLeft ? kMargin : kReferenceHeight - kMargin - h;
    return {kMargin, y, w, h};
}

ScreenRect interstitialCardRect() {
    constexpr float w = 860, h = 520;
    return {(kReferenceWidth - w) / 2, (kReferenceHeight - h) / 2, w, h};
}

ScreenRect interstitialCloseRect() {
    ScreenRect card = interstitialCardRect();
    constexpr float size = 56;
    return {card.x + card.w - size - 12, card.y + 12, size, size};
}

}  // namespace hw
