#include "platform/render/OverlayBatches.h"

#include <algorithm>

namespace hw {

namespace {

/// How many batches back a shape looks for one of its paint: enough for the UI's
/// panel / icon / label layers, and a bound on the work per shape.
constexpr std::size_t kLookBack = 8;

template <class A, class B>
bool touches(const A& a, const B& b) {
    // Boxes that only share an edge count as touching: a pixel centre on that edge may
    // belong to either triangle.
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

}  // namespace

const std::vector<OverlayBatch>& OverlayBatcher::plan(const std::vector<OverlayTriangle>& triangles) {
    batches_.clear();
    covers_.clear();
    const auto n = static_cast<std::uint32_t>(triangles.size());
    for (std::uint32_t first = 0; first < n;) {
        // A shape: the run of consecutive triangles of one paint, each touching the run
        // so far (a panel's two halves, a word's letters). It moves as one.
        const OverlayPaint paint = triangles[first].paint;
        Box box{triangles[first].minX, triangles[first].minY, triangles[first].maxX, triangles[first].maxY};
        std::uint32_t end = first + 1;
        for (; end < n && triangles[end].paint == paint && touches(box, triangles[end]); ++end) {
            const OverlayTriangle& t = triangles[end];
            box = {std::min(box.minX, t.minX), std::min(box.minY, t.minY), std::max(box.maxX, t.maxX),
                   std::max(box.maxY, t.maxY)};
        }
        // The latest batch of its paint, unless a later batch lies under part of it.
        std::size_t target = batches_.size();
        const std::size_t stop = batches_.size() > kLookBack ? batches_.size() - kLookBack : 0;
        for (std::size_t b = batches_.size(); b-- > stop;) {
            if (batches_[b].paint == paint) {
                target = b;
                break;
            }
            const auto& cover = covers_[b];
            if (std::any_of(cover.begin(), cover.end(), [&](const Box& c) { return touches(c, box); })) break;
        }
        if (target == batches_.size()) {
            batches_.push_back({paint, {}});
            covers_.emplace_back();
        }
        covers_[target].push_back(box);
        for (std::uint32_t i = first; i < end; ++i) batches_[target].triangles.push_back(i);
        first = end;
    }
    return batches_;
}

}  // namespace hw
