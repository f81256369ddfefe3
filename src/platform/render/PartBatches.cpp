#include "platform/render/PartBatches.h"

#include <algorithm>
#include <tuple>

namespace hw {

namespace {

bool sameLook(const PartKey& a, const PartKey& b) {
    return a.mesh == b.mesh && a.program == b.program && a.texture == b.texture && a.color == b.color &&
           a.frontFace == b.frontFace;
}

}  // namespace

PartBatches batchParts(const std::vector<PartKey>& parts, int maxInstances) {
    PartBatches out;
    const std::size_t n = parts.size();
    // Each part's group: the first part of the same look (a part drawn alone is its own).
    // The groups of a frame are few (tens), so a search back over the groups so far is
    // cheaper than hashing.
    std::vector<std::size_t> group(n);
    std::vector<std::size_t> heads;
    for (std::size_t i = 0; i < n; ++i) {
        group[i] = i;
        if (parts[i].alone) continue;
        for (std::size_t h : heads)
            if (sameLook(parts[h], parts[i])) {
                group[i] = h;
                break;
            }
        if (group[i] == i) heads.push_back(i);
    }
    out.order.resize(n);
    for (std::size_t i = 0; i < n; ++i) out.order[i] = i;
    auto rank = [&](std::size_t i) {
        const PartKey& k = parts[group[i]];
        return std::make_tuple(k.texture != 0, k.program, k.texture, group[i]);
    };
    std::stable_sort(out.order.begin(), out.order.end(), [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
    const int most = std::max(maxInstances, 1);
    for (std::size_t at = 0; at < n; ++at) {
        const std::size_t i = out.order[at];
        PartBatches::Run* last = out.runs.empty() ? nullptr : &out.runs.back();
        if (last && !parts[i].alone && last->count < most && group[out.order[last->first]] == group[i])
            ++last->count;
        else
            out.runs.push_back({at, 1});
    }
    return out;
}

}  // namespace hw
