#pragma once
// The field checks that look beyond a value's type (a model, a picture, a clip on disk),
// run as the scene checker runs them: a name is asked about once per field, however many
// objects and placements name it.
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "platform/Registry.h"

namespace hw {

class FieldChecks {
public:
    explicit FieldChecks(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}

    /// What field `f`'s check says of `plain` (empty: it passes). `f` must have a check.
    std::string operator()(const FieldInfo& f, const Value& plain) {
        const auto* name = std::get_if<std::string>(&plain);
        if (!name) return f.check(plain, assetsDir_);
        auto key = std::make_pair(&f, *name);
        auto it = answers_.find(key);
        if (it == answers_.end()) it = answers_.emplace(std::move(key), f.check(plain, assetsDir_)).first;
        return it->second;
    }

private:
    std::filesystem::path assetsDir_;
    std::map<std::pair<const FieldInfo*, std::string>, std::string> answers_;
};

}  // namespace hw
