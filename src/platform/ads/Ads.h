#pragma once
// The advertising service. Every request is recorded in order (the console and tests
// read them); the banners shown per corner and the interstitial state are kept so the
// desktop can draw placeholders: one banner per corner, a new one replaces the old.
#include <array>
#include <string>
#include <vector>

namespace hw {

enum class AdCorner { TopLeft, BottomLeft };

class Ads {
public:
    enum class BannerKind { None, Banner, RectBanner };

    void showInterstitial();
    void showBanner(AdCorner corner);
    void showRectBanner(AdCorner corner);
    void hideBanner(AdCorner corner);

    /// Requests in order, as "interstitial", "banner top-left", "rect-banner bottom-left",
    /// "hide bottom-left".
    const std::vector<std::string>& requests() const { return requests_; }

    BannerKind banner(AdCorner corner) const { return banners_[static_cast<int>(corner)]; }
    /// An interstitial is shown only when one is ready; closing it readies the next one
    /// `kReadyDelay` real seconds later.
    bool interstitialShowing() const { return interstitialShowing_; }
    bool interstitialReady() const { return readyIn_ <= 0; }
    void closeInterstitial();
    /// Advances the readiness timer (real seconds).
    void advance(float realSeconds);
    /// Headless runs keep no card on screen: a shown interstitial closes at once.
    void setAutoClose(bool autoClose) { autoClose_ = autoClose; }

    static constexpr float kReadyDelay = 5.0f;

private:
    std::vector<std::string> requests_;
    std::array<BannerKind, 2> banners_{BannerKind::None, BannerKind::None};
    bool interstitialShowing_ = false;
    bool autoClose_ = true;
    float readyIn_ = 0;
};

const char* cornerName(AdCorner corner);

}  // namespace hw
