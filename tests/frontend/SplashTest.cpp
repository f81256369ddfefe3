// The boot scene's 2 s wait, and the splash screen: sound turned on at every launch,
// the consent panel on a first launch, the 6 s bar, and the advertising of each path.
#include <gtest/gtest.h>

#include "frontend/FrontendWorld.h"
#include "platform/anim/Animator.h"
#include "state/PrefKeys.h"

using fetest::FrontendWorld;
using Strings = std::vector<std::string>;

namespace {

// The bar's Animator starts disabled, so finding it enabled later proves that the splash code
// started it.
constexpr const char* kSplash = R"({"objects": [
  {"name": "Splash", "components": [{"type": "sploading", "permissionpannel": "Canvas/Consent", "fillbar": "Canvas/Bar"}]},
  {"name": "Canvas", "children": [
    {"name": "Consent", "children": [{"name": "Accept"}]},
    {"name": "Bar", "components": [{"type": "Animator", "enabled": false}]}
  ]}
]})";

struct Splash : ::testing::Test {
    FrontendWorld w;
    // Looks the bar up again on each call and dereferences the result, so the splash scene must be
    // the loaded one.
    hw::Animator& bar() { return *w.object("Canvas/Bar").get<hw::Animator>(); }
    void call(const char* op) { w.rt().callOperation(*w.object("Splash").getByClass("sploading"), op); }
};

}  // namespace

TEST(Boot, OpensTheSplashScreenAfterTwoSecondsOfGameTime) {
    FrontendWorld w;
    w.rt().setTimeScale(0);  // left at 0 by a paused level before the game restarted
    w.scene(R"({"objects": [{"name": "Boot", "components": [{"type": "FirstLoading"}]}]})");
    // 1.95 s stops just short of the 2 s wait and the next 0.1 s reaches 2.05 s, so the pair pins
    // the wait from both sides.
    w.advance(1.95f);
    EXPECT_EQ(w.rt().timeScale(), 1.0f);
    EXPECT_EQ(w.rt().sceneName(), "test");
    w.advance(0.1f);
    EXPECT_EQ(w.rt().sceneName(), "splash");
}

TEST_F(Splash, FirstLaunchWaitsOnTheConsentPanelWithoutAdvertising) {
    w.scene(kSplash);
    // Far longer than the 6 s bar: if the bar's countdown ran without consent, the menu would
    // already be open here.
    w.advance(20);
    EXPECT_TRUE(w.active("Canvas/Consent"));
    EXPECT_FALSE(bar().enabled());
    EXPECT_EQ(w.rt().sceneName(), "test");
    EXPECT_EQ(w.ads(), Strings{});

    // The privacy page opens as often as asked and the panel stays up.
    call("viewpermissions");
    call("viewpermissions");
    EXPECT_EQ(w.urls(), (Strings{"https://example.test/privacy", "https://example.test/privacy"}));
    EXPECT_TRUE(w.active("Canvas/Consent"));
    EXPECT_FALSE(w.prefs().has(hw::keys::permission));
}

TEST_F(Splash, AcceptingStoresConsentAnimatesTheBarAndOpensTheMenuSixSecondsLater) {
    w.scene(kSplash);
    w.advance(1);
    call("acceptpermission");
    EXPECT_EQ(w.prefs().getInt(hw::keys::permission), 1);
    EXPECT_FALSE(w.active("Canvas/Consent"));
    EXPECT_TRUE(bar().enabled());
    // No interstitial on the run in which the player accepts.
    EXPECT_EQ(w.ads(), (Strings{"banner top-left", "rect-banner bottom-left"}));
    // The six seconds count from the acceptance, not from the scene's start. One second has
    // already passed, so a countdown from the start would open the menu 5 s after accepting and
    // fail the check at 5.9 s; 5.9 + 0.15 = 6.05 s then passes the mark.
    w.advance(5.9f);
    EXPECT_EQ(w.rt().sceneName(), "test");
    w.advance(0.15f);
    EXPECT_EQ(w.rt().sceneName(), "Mainmenu");
}

TEST_F(Splash, LaterLaunchSkipsTheConsentAndAdvertisesAtOnce) {
    // Stored before the scene is loaded, because the splash screen chooses between the consent
    // panel and the bar as it starts.
    w.prefs().setInt(hw::keys::permission, 1);
    w.rt().setTimeScale(0);
    w.scene(kSplash);
    // One short step is enough for the start-up work, and it barely uses up the wait: the checks
    // below fall at 5.91 s and 6.06 s.
    w.rt().step(0.01f);
    EXPECT_EQ(w.rt().timeScale(), 1.0f);
    EXPECT_FALSE(w.active("Canvas/Consent"));
    EXPECT_TRUE(bar().enabled());
    // The list is compared in order, interstitial first. The small banner sits at the bottom left
    // here, but at the top left on the run in which the player accepts.
    EXPECT_EQ(w.ads(), (Strings{"interstitial", "banner bottom-left", "rect-banner bottom-left"}));
    w.advance(5.9f);
    EXPECT_EQ(w.rt().sceneName(), "test");
    w.advance(0.15f);
    EXPECT_EQ(w.rt().sceneName(), "Mainmenu");
}

TEST(SplashSound, EveryLaunchTurnsSoundOnWithoutTouchingTheVolume) {
    struct Case {
        std::optional<int> stored;
        int after;
    };
    // A missing value and a stored 0 both become 1, while 7 stays 7: a nonzero value is left
    // alone, not normalised to 1. Each case builds its own world so that no stored value carries
    // over, and -1 in the failure text means nothing was stored.
    for (Case c : {Case{std::nullopt, 1}, Case{0, 1}, Case{1, 1}, Case{7, 7}}) {
        FrontendWorld w;
        if (c.stored) w.prefs().setInt(hw::keys::Sound, *c.stored);
        // Silenced beforehand, so that a start-up which also raised the volume would show in the
        // last check.
        w.rt().setVolume(0);
        w.scene(kSplash);
        w.rt().step(0.01f);
        EXPECT_EQ(w.prefs().getInt(hw::keys::Sound), c.after) << "stored " << c.stored.value_or(-1);
        EXPECT_EQ(w.rt().volume(), 0.0f);
    }
}
