/*
 * Reads the privacy address straight from the settings and leaves the store page to
 * storeDetailsUrl, called without a referrer.
 */
#include "frontend/OutboundLinks.h"

#include "frontend/PromoLinks.h"
#include "platform/Settings.h"

namespace hw::frontend {

std::string privacyPageUrl(const Settings& settings) { return settings.get("privacyPage"); }

std::string ownStorePageUrl(const Settings& settings, const std::string& packageId) {
    return storeDetailsUrl(settings, packageId);
}

}  // namespace hw::frontend
