/*
 * Turns the children of a level's "Route" object into an ordered list of points. Each name is
 * parsed to a number, the numbers are sorted and then checked to run from 1 without gap or repeat,
 * and only then is a point copied out. The first fault found fills the error text and ends the
 * read with no route.
 */
#include "world/Route.h"

#include <algorithm>
#include <charconv>

#include "platform/SceneObject.h"

namespace hw {

namespace {

// The number of a point named "P<n>" (n >= 1, no sign, no leading zero), or 0.
int pointNumber(const std::string& name) {
    if (name.size() < 2 || name[0] != 'P' || name[1] == '0') return 0;
    int n = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data() + 1, end, n);
    // Parsing stops at the first character that is not a digit, so the end check rejects "P12a";
    // the error code catches a number too big for int, and n > 0 rejects "P-3".
    return ec == std::errc() && ptr == end && n > 0 ? n : 0;
}

}  // namespace

std::optional<Route> readRoute(const SceneObject& levelRoot, std::string& error) {
    const SceneObject* route = levelRoot.child("Route");
    if (!route) {
        error = levelRoot.path() + " has no child \"Route\"";
        return std::nullopt;
    }
    std::vector<std::pair<int, const SceneObject*>> numbered;
    for (const auto& c : route->children()) {
        int n = pointNumber(c->name());
        if (n == 0) {
            error = c->path() + ": a route point is named P1, P2, ... (not \"" + c->name() + "\")";
            return std::nullopt;
        }
        numbered.emplace_back(n, c.get());
    }
    if (numbered.empty()) {
        error = route->path() + " has no points (P1, P2, ...)";
        return std::nullopt;
    }
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Route out;
    for (std::size_t i = 0; i < numbered.size(); ++i) {
        const int expected = static_cast<int>(i) + 1;
        // After sorting, index i must hold i + 1. Numbers 1, 2, 2 fail at the third place with 2
        // below the expected 3, a repeat; 1, 3 fail at the second with 3 above 2, a gap.
        if (numbered[i].first != expected) {
            error = route->path() + ": " +
                    (numbered[i].first < expected ? "P" + std::to_string(numbered[i].first) + " appears twice"
                                                  : "P" + std::to_string(expected) + " is missing");
            return std::nullopt;
        }
        const SceneObject& point = *numbered[i].second;
        out.push_back({point.name(), point.position(), point.tag() == kReverseTag});
    }
    return out;
}

}  // namespace hw
