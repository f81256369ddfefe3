#pragma once
// Links, ids and addresses the game needs but the code does not fix (store address,
// package id, promoted applications, privacy page, screenshot folder):
// assets/settings.json, a flat object of string values.
#include <map>
#include <string>

namespace hw {

class Log;

class Settings {
public:
    /// Reads the file; a missing or malformed file logs one line and yields no values.
    static Settings load(const std::string& file, Log& log);
    /// The value of `key`, or "" when absent.
    std::string get(const std::string& key) const;
    void set(const std::string& key, std::string value) { values_[key] = std::move(value); }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace hw
