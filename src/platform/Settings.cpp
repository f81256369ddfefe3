/*
 * Loads a flat JSON object into a string map once, then answers look-ups from that map without
 * reading the file again.
 */
#include "platform/Settings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace hw {

Settings Settings::load(const std::string& file, Log& log) {
    Settings s;
    std::ifstream in(file);
    if (!in) {
        log.line("settings: cannot read " + file + "; using no settings");
        return s;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the check
    // below catches.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        log.line("settings: " + file + " is not a JSON object; using no settings");
        return s;
    }
    // Values that are not strings are kept as their JSON text, so 5 reads back as "5".
    for (auto& [k, v] : j.items())
        s.values_[k] = v.is_string() ? v.get<std::string>() : v.dump();
    return s;
}

std::string Settings::get(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string{} : it->second;
}

}  // namespace hw
