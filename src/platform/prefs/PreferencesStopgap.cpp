// Temporary in-memory store so the engine links until the SQLite store lands on main.
// Delete this file when src/platform/prefs/Preferences.cpp arrives.
#include <cstdlib>
#include <map>

#include "platform/Log.h"
#include "platform/prefs/Preferences.h"

namespace hw {

namespace {
// Ints and strings live in separate maps, so writing one kind leaves a value of the other kind
// under the same key untouched; has(), clear() and keys() therefore have to cover both maps.
class MemoryPreferences : public Preferences {
public:
    // Looks up with find() because operator[] would insert the missing key, which a const read
    // cannot do and which has() would then report.
    int getInt(std::string_view key) const override {
        auto it = ints_.find(std::string(key));
        return it == ints_.end() ? 0 : it->second;
    }
    void setInt(std::string_view key, int value) override { ints_[std::string(key)] = value; }
    std::string getString(std::string_view key) const override {
        auto it = strings_.find(std::string(key));
        return it == strings_.end() ? std::string{} : it->second;
    }
    void setString(std::string_view key, std::string_view value) override {
        strings_[std::string(key)] = std::string(value);
    }
    bool has(std::string_view key) const override {
        return ints_.count(std::string(key)) || strings_.count(std::string(key));
    }
    void clear() override {
        ints_.clear();
        strings_.clear();
    }
    // Collects the names in a map first, so a key present as both int and string is listed once
    // and the result comes out sorted: ints b, a and strings b give a, b.
    std::vector<std::string> keys() const override {
        std::map<std::string, int> all;
        for (auto& [k, v] : ints_) all[k] = 0;
        for (auto& [k, v] : strings_) all[k] = 0;
        std::vector<std::string> out;
        for (auto& [k, v] : all) out.push_back(k);
        return out;
    }

private:
    std::map<std::string, int> ints_;
    std::map<std::string, std::string> strings_;
};
}  // namespace

std::unique_ptr<Preferences> Preferences::open(const std::filesystem::path& file, Log& log) {
    log.line("preferences: the file store is not built yet; " + file.string() + " is not used");
    return inMemory();
}
std::unique_ptr<Preferences> Preferences::inMemory() { return std::make_unique<MemoryPreferences>(); }
// An empty XDG_DATA_HOME counts as unset. Without HOME the path is relative to the working folder.
std::filesystem::path Preferences::defaultFolder() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "haulway";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/haulway";
}

}  // namespace hw
