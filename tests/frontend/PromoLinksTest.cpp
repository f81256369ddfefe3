// Promotion links: every operation's address, written out in full, from the buttons of
// AdsUTM and levelOn as well as from the plain functions the other screens use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/AdsUTM.h"
#include "frontend/PromoLinks.h"
#include "frontend/levelOn.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "support/QuietServices.h"

using namespace hw;
using hw::frontend::Promotion;

namespace {

// HwNet has to come out in lower case, as anid%3Dhwnet, and the spaces of the publisher name as
// plus signs, as Haulway+Games+Ltd.
Settings storeSettings() {
    Settings s;
    s.set("storeAddress", "https://store.example");
    s.set("publisherName", "Haulway Games Ltd");
    s.set("adNetworkShortName", "HwNet");
    s.set("promotedA", "app.a");
    s.set("promotedB", "app.b");
    s.set("promotedC", "app.c");
    s.set("promotedD", "app.d");
    s.set("promotedE", "app.e");
    s.set("promotedF", "app.f");
    return s;
}

struct Expected {
    Promotion promotion;
    // Called by name for kButtonLinks; for kOtherLinks it is just a label in failure messages, so
    // "Menu rate" need not be an operation.
    const char* operation;
    const char* url;
};

// The component operations of the same names open the same pages.
const Expected kButtonLinks[] = {
    {Promotion::miniPub, "miniPub", "https://store.example/store/apps/details?id=app.a&referrer=utm_source%3Dmain%2520menu"},
    {Promotion::truckGame, "truckGame",
     "https://store.example/store/apps/details?id=app.b&referrer=utm_source%3Dmain%2520menu%26utm_medium%3Dcpc%26anid%3Dhwnet"},
    {Promotion::carGame, "carGame",
     "https://store.example/store/apps/details?id=app.c&referrer=utm_source%3DZembrio%2520main%2520menu%2520"},
    {Promotion::armyGame, "armyGame",
     "https://store.example/store/apps/details?id=app.d&referrer=utm_source%3DZembrio%2520main%2520menu"},
    {Promotion::busGame, "busGame",
     "https://store.example/store/apps/details?id=app.e&referrer=utm_source%3DZembrio%2520main%2520menu%2520"},
};

// These stay out of kButtonLinks because the button test calls each entry of that table on both
// AdsUTM and levelOn. carparking has the same app id as carGame but no referrer, and menuMore uses
// the developer page, which takes the publisher name in place of an app id.
const Expected kOtherLinks[] = {
    {Promotion::truck1and2, "truck1and2",
     "https://store.example/store/apps/details?id=app.b&referrer=utm_source%3Dmain%2520menu%26utm_medium%3Dcpc%26anid%3Dhwnet"},
    {Promotion::carparking, "carparking", "https://store.example/store/apps/details?id=app.c"},
    {Promotion::busad, "busad",
     "https://store.example/store/apps/details?id=app.e&referrer=utm_source%3DZembrio%2520main%2520menu%2520"},
    {Promotion::menuRate, "Menu rate", "https://store.example/store/apps/details?id=app.f"},
    {Promotion::menuMore, "Menu more", "https://store.example/store/apps/developer?id=Haulway+Games+Ltd"},
};

}  // namespace

TEST(PromoLinks, EveryPromotionOpensItsPage) {
    const Settings s = storeSettings();
    // The braces hold pointers to arrays, whose type includes the length, so both tables need the
    // same number of entries, now five each; a sixth in one alone would not compile.
    for (const auto* table : {&kButtonLinks, &kOtherLinks})
        for (const Expected& e : *table) EXPECT_EQ(frontend::promotionUrl(s, e.promotion), e.url) << e.operation;
}

TEST(PromoLinks, DetailsPageWithAndWithoutReferrer) {
    const Settings s = storeSettings();
    EXPECT_EQ(frontend::storeDetailsUrl(s, "com.own.game"), "https://store.example/store/apps/details?id=com.own.game");
    // The referrer must come already encoded: it goes in as it is, and a%3Db does not become
    // a%253Db.
    EXPECT_EQ(frontend::storeDetailsUrl(s, "x", "a%3Db"), "https://store.example/store/apps/details?id=x&referrer=a%3Db");
}

TEST(PromoLinks, ButtonsOfAdsUTMAndLevelOnOpenTheSamePages) {
    RuntimeServices services = testsupport::quietServices();
    // The store settings must be in place before the services are moved into the runtime on the
    // next line.
    services.settings = storeSettings();
    Runtime rt(std::move(services));
    Scene& scene = rt.newScene("t");
    auto& carousel = scene.createObject("Icons").add<frontend::AdsUTM>();
    auto& levels = scene.createObject("Levels").add<frontend::levelOn>();
    scene.activateAll();
    rt.step(0.02f);

    for (Component* c : std::vector<Component*>{&carousel, &levels}) {
        for (const Expected& e : kButtonLinks) {
            ASSERT_TRUE(rt.callOperation(*c, e.operation)) << c->className() << "." << e.operation;
            // back() on an empty vector is undefined, so the list is checked first.
            ASSERT_FALSE(rt.os().openedUrls().empty());
            EXPECT_EQ(rt.os().openedUrls().back(), e.url) << c->className() << "." << e.operation;
        }
    }
    // Two components times five links: an operation that opened its page twice would pass the
    // back() checks above and show here.
    EXPECT_EQ(rt.os().openedUrls().size(), 10u);
    // Only the link opens: no time-scale change and no advertising request besides
    // levelOn's own banners at scene start.
    EXPECT_EQ(rt.timeScale(), 1.0f);
    EXPECT_EQ(rt.ads().requests(), (std::vector<std::string>{"banner top-left", "hide bottom-left"}));
}

TEST(PromoLinks, MissingSettingOpensNothingAndSaysWhich) {
    Settings s = storeSettings();
    // An empty value counts as missing. The address is then empty, and openPromotion opens nothing
    // and logs the setting's name.
    s.set("promotedD", "");
    EXPECT_EQ(frontend::promotionUrl(s, Promotion::armyGame), "");

    RuntimeServices services = testsupport::quietServices();
    services.settings = s;
    Runtime rt(std::move(services));
    frontend::openPromotion(rt, Promotion::armyGame);
    EXPECT_TRUE(rt.os().openedUrls().empty());
    EXPECT_TRUE(rt.log().contains("\"promotedD\" is missing")) << rt.log().lines().back();

    Settings noStore = storeSettings();
    // App details and developer pages both start from storeAddress, so neither can be built
    // without it.
    noStore.set("storeAddress", "");
    EXPECT_EQ(frontend::promotionUrl(noStore, Promotion::miniPub), "");
    EXPECT_EQ(frontend::promotionUrl(noStore, Promotion::menuMore), "");
}

TEST(PromoLinks, ShippedSettingsGiveEveryLink) {
    Log log(false);
    // This reads the real settings file, whose values may change, so the check is that no link
    // comes out empty, not what its text is.
    const Settings s = Settings::load(std::string(HAULWAY_ASSETS_DIR) + "/settings.json", log);
    for (const auto* table : {&kButtonLinks, &kOtherLinks})
        for (const Expected& e : *table) EXPECT_NE(frontend::promotionUrl(s, e.promotion), "") << e.operation;
}
