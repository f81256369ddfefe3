/*
 * Logs ad requests and keeps a small state beside the log: a banner kind per corner, and an
 * interstitial that is showing, waiting or ready. A request is logged before it is judged, so
 * refused ones appear too.
 */
#include "platform/ads/Ads.h"

namespace hw {

const char* cornerName(AdCorner corner) {
    return corner == AdCorner::TopLeft ? "top-left" : "bottom-left";
}

void Ads::showInterstitial() {
    requests_.push_back("interstitial");
    if (!interstitialReady() || interstitialShowing_) return;
    // Auto-close goes straight to the waiting period, so interstitialShowing_ never turns true
    // here.
    if (autoClose_) {
        readyIn_ = kReadyDelay;
        return;
    }
    interstitialShowing_ = true;
}

void Ads::showBanner(AdCorner corner) {
    requests_.push_back(std::string("banner ") + cornerName(corner));
    banners_[static_cast<int>(corner)] = BannerKind::Banner;
}

void Ads::showRectBanner(AdCorner corner) {
    requests_.push_back(std::string("rect-banner ") + cornerName(corner));
    banners_[static_cast<int>(corner)] = BannerKind::RectBanner;
}

void Ads::hideBanner(AdCorner corner) {
    requests_.push_back(std::string("hide ") + cornerName(corner));
    banners_[static_cast<int>(corner)] = BannerKind::None;
}

void Ads::closeInterstitial() {
    if (!interstitialShowing_) return;
    interstitialShowing_ = false;
    readyIn_ = kReadyDelay;
}

void Ads::advance(float realSeconds) {
    // The timer may end slightly below zero, which still counts as ready.
    if (!interstitialShowing_ && readyIn_ > 0) readyIn_ -= realSeconds;
}

}  // namespace hw
