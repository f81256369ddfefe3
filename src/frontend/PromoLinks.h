#pragma once
// Store links to the publisher's other applications, built from assets/settings.json.
// Every promotion button of every screen gets its address here, so one operation name
// opens one page wherever it appears.
#include <string>
#include <string_view>

namespace hw {
class Runtime;
class Settings;
}  // namespace hw

namespace hw::frontend {

/// The promotion operations, named after the operations of the components that carry
/// them. `menuRate` and `menuMore` are the legacy menu's `rate` and `more` (the main
/// menu's `rate` and `more` open other pages).
enum class Promotion {
    miniPub,     ///< application A, campaign "main menu"
    truckGame,   ///< application B, campaign "main menu", medium cpc, ad-network tag
    carGame,     ///< application C, campaign "Zembrio main menu " (trailing space)
    armyGame,    ///< application D, campaign "Zembrio main menu"
    busGame,     ///< application E, campaign "Zembrio main menu " (trailing space)
    truck1and2,  ///< as truckGame
    carparking,  ///< application C, no campaign
    busad,       ///< as busGame
    menuRate,    ///< application F, no campaign
    menuMore,    ///< the publisher's developer page
};

/// A store details page: the store's address, "/store/apps/details?id=" and `appId`,
/// then "&referrer=" and `referrer` when one is given. The referrer is used as it
/// stands (it is already percent-encoded).
std::string storeDetailsUrl(const Settings& settings, std::string_view appId, std::string_view referrer = {});

/// The address `promotion` opens; "" when the store address or the application's id
/// (or, for the developer page, the publisher's name) is not set.
std::string promotionUrl(const Settings& settings, Promotion promotion);

/// Opens the page of `promotion` with the operating system. A link whose settings are
/// missing is not opened; the log says which setting is missing.
void openPromotion(Runtime& runtime, Promotion promotion);

}  // namespace hw::frontend
