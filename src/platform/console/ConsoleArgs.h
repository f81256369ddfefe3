#pragma once
// The words of one console line as the command handlers see them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/Console.h"

namespace hw {

struct Console::Args {
    std::string_view line;            ///< the raw line
    std::vector<std::string> words;   ///< words[0] is the command

    std::size_t count() const { return words.size() - 1; }  ///< arguments after the command
    const std::string& operator[](std::size_t i) const { return words[i + 1]; }
    std::vector<std::string> from(std::size_t i) const {
        return {words.begin() + static_cast<std::ptrdiff_t>(std::min(i + 1, words.size())), words.end()};
    }
};

}  // namespace hw
