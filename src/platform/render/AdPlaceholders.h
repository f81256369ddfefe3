#pragma once
// Where the desktop draws its advertising placeholders on the 1280x720 reference canvas:
// a banner per corner (a plain banner or the taller rectangle banner) and, while an
// interstitial is showing, a card over everything with a close button. Shared by the
// renderer (drawing) and the app (pressing the close button).
#include "platform/ads/Ads.h"
#include "platform/ui/UiLayout.h"

namespace hw {

/// The banner's rectangle in `corner`, empty for BannerKind::None.
ScreenRect bannerRect(AdCorner corner, Ads::BannerKind kind);
ScreenRect interstitialCardRect();
ScreenRect interstitialCloseRect();

}  // namespace hw
