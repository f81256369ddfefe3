#pragma once
// The front end's own outbound links, built from assets/settings.json: the
// privacy-policy page and this application's store page.
#include <string>

namespace hw {
class Settings;
}

namespace hw::frontend {

/// The privacy-policy page ("privacyPage"), opened by the consent panel and the menu.
std::string privacyPageUrl(const Settings& settings);

/// This application's store page: the store's address ("storeAddress"), the path
/// "/store/apps/details" and "id=" followed by `packageId`.
std::string ownStorePageUrl(const Settings& settings, const std::string& packageId);

}  // namespace hw::frontend
