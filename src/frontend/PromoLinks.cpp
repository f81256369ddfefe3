/*
 * Turns a promotion into a store address by way of one table, linkOf, which pairs each with a
 * settings key and a campaign referrer. missingSetting reads the same table to name the first
 * empty setting a link depends on. promotionUrl returns an empty string in that case, and
 * openPromotion runs the check first so it can log the key, then opens the built address.
 */
#include "frontend/PromoLinks.h"

#include <algorithm>
#include <cctype>

#include "platform/Runtime.h"
#include "platform/Settings.h"

namespace hw::frontend {

namespace {

// Campaign referrers, written already percent-encoded: "%3D" is "=", "%26" is "&", and
// a space is encoded twice, as "%2520".
constexpr std::string_view kMainMenu = "utm_source%3Dmain%2520menu";
// Ends in an open "anid%3D"; promotionUrl appends the ad network's name to it.
constexpr std::string_view kMainMenuCpc = "utm_source%3Dmain%2520menu%26utm_medium%3Dcpc%26anid%3D";
constexpr std::string_view kZembrioSpace = "utm_source%3DZembrio%2520main%2520menu%2520";
constexpr std::string_view kZembrio = "utm_source%3DZembrio%2520main%2520menu";

constexpr const char* kStoreAddress = "storeAddress";
constexpr const char* kPublisherName = "publisherName";
constexpr const char* kAdNetworkShortName = "adNetworkShortName";

struct Link {
    const char* appSetting;  // the promoted application's id; null for the developer page
    std::string_view referrer;
    bool withAdNetwork = false;  // the referrer ends with the ad network's name in lower case
};

Link linkOf(Promotion p) {
    switch (p) {
        case Promotion::miniPub: return {"promotedA", kMainMenu};
        case Promotion::truckGame:
        case Promotion::truck1and2: return {"promotedB", kMainMenuCpc, true};
        case Promotion::carGame: return {"promotedC", kZembrioSpace};
        case Promotion::armyGame: return {"promotedD", kZembrio};
        case Promotion::busGame:
        case Promotion::busad: return {"promotedE", kZembrioSpace};
        case Promotion::carparking: return {"promotedC", {}};
        case Promotion::menuRate: return {"promotedF", {}};
        case Promotion::menuMore: return {nullptr, {}};
    }
    // Reached only by a value outside the enumeration, which is treated as the developer page.
    return {nullptr, {}};
}

std::string lowerCase(std::string s) {
    // Taking unsigned char matters: std::tolower is undefined for a negative char value.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The setting a link cannot do without and that is empty, or null when all are there.
const char* missingSetting(const Settings& settings, Promotion p) {
    if (settings.get(kStoreAddress).empty()) return kStoreAddress;
    Link link = linkOf(p);
    // A null appSetting marks the developer page, which needs the publisher's name instead of an
    // application id; an empty ad network name does not block a link.
    const char* needed = link.appSetting ? link.appSetting : kPublisherName;
    return settings.get(needed).empty() ? needed : nullptr;
}

}  // namespace

std::string storeDetailsUrl(const Settings& settings, std::string_view appId, std::string_view referrer) {
    std::string url = settings.get(kStoreAddress) + "/store/apps/details?id=";
    url += appId;
    // Without a referrer the address ends at the id, as for carparking and menuRate.
    if (!referrer.empty()) {
        url += "&referrer=";
        url += referrer;
    }
    return url;
}

std::string promotionUrl(const Settings& settings, Promotion p) {
    if (missingSetting(settings, p)) return {};
    Link link = linkOf(p);
    if (!link.appSetting) {
        std::string name = settings.get(kPublisherName);
        // Spaces would break the query, so "Big Red Games" becomes "Big+Red+Games"; other
        // characters pass unchanged.
        std::replace(name.begin(), name.end(), ' ', '+');
        return settings.get(kStoreAddress) + "/store/apps/developer?id=" + name;
    }
    std::string referrer(link.referrer);
    if (link.withAdNetwork) referrer += lowerCase(settings.get(kAdNetworkShortName));
    return storeDetailsUrl(settings, settings.get(link.appSetting), referrer);
}

void openPromotion(Runtime& runtime, Promotion p) {
    if (const char* missing = missingSetting(runtime.settings(), p)) {
        runtime.log().line(std::string("promotion: setting \"") + missing +
                           "\" is missing from settings.json; link not opened");
        return;
    }
    runtime.os().openUrl(promotionUrl(runtime.settings(), p));
}

}  // namespace hw::frontend
