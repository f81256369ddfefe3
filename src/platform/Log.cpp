/*
 * Keeps log lines in the order they came and searches them for a substring.
 */
#include "platform/Log.h"

#include <cstdio>

namespace hw {

void Log::line(std::string text) {
    // Echoing comes first because the next step moves the text away.
    if (echo_) std::fprintf(stderr, "%s\n", text.c_str());
    lines_.push_back(std::move(text));
}

bool Log::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace hw
