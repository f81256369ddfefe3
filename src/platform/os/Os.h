#pragma once
// Operating-system services: open a URL, quit, keep the screen awake, the package id.
// Every call is recorded; a backend (SDL on the desktop) may also act on it.
#include <functional>
#include <string>
#include <vector>

namespace hw {

class Os {
public:
    explicit Os(std::string packageId = {}) : packageId_(std::move(packageId)) {}

    void openUrl(const std::string& url);
    void quit() { quitRequested_ = true; }
    void keepAwake(bool on);

    const std::vector<std::string>& openedUrls() const { return urls_; }
    bool quitRequested() const { return quitRequested_; }
    bool keptAwake() const { return keepAwake_; }
    const std::string& packageId() const { return packageId_; }
    void setPackageId(std::string id) { packageId_ = std::move(id); }

    /// Desktop hooks; empty in headless runs.
    std::function<void(const std::string&)> urlOpener;
    std::function<void(bool)> awakeKeeper;

private:
    std::string packageId_;
    std::vector<std::string> urls_;
    bool quitRequested_ = false;
    bool keepAwake_ = false;
};

}  // namespace hw
