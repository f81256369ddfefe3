#pragma once
// Where the desktop draws its advertising placeholders on the canvas: a banner per corner
// (a plain banner or the taller rectangle banner) kept to its corner whatever the window's
// shape, and, while an interstitial is showing, a card in the middle over everything with
// a close button. Shared by the renderer (drawing), the app (pressing the close button)
// and the layout checks that keep controls clear of the banners.
#include "platform/ads/Ads.h"
#include "platform/ui/UiLayout.h"

namespace hw {

/// The banner's rectangle in `corner`, empty for BannerKind::None.
ScreenRect bannerRect(AdCorner corner, Ads::BannerKind kind, const CanvasSize& canvas = {});
ScreenRect interstitialCardRect(const CanvasSize& canvas = {});
ScreenRect interstitialCloseRect(const CanvasSize& canvas = {});

}  // namespace hw
