#include "platform/render/OverlayBatches.h"

#include <algorithm>

namespace hw {

namespace {

/// How many batches back a triangle looks for one of its paint: enough for the UI's
/// panel / icon / label layers, and a bound on the work per triangle.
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
    std::size_t lastBatch = 0;  // the batch the previous triangle went into
    for (std::uint32_t i = 0; i < triangles.size(); ++i) {
        const OverlayTriangle& t = triangles[i];
        std::size_t target = batches_.size();
        const std::size_t stop = batches_.size() > kLookBack ? batches_.size() - kLookBack : 0;
        for (std::size_t b = batches_.size(); b-- > stop;) {
            if (batches_[b].paint == t.paint) {
                target = b;
                break;
            }
            const auto& cover = covers_[b];
            if (std::any_of(cover.begin(), cover.end(), [&](const Box& c) { return touches(c, t); })) break;
        }
        if (target == batches_.size()) {
            batches_.push_back({t.paint, {}});
            covers_.emplace_back();
        }
        std::vector<Box>& cover = covers_[target];
        // The previous triangle went here too and this one touches its run (the same
        // shape, or a word's next letter): the run's box grows. Else a new box, so shapes
        // apart stay apart.
        if (!cover.empty() && i > 0 && lastBatch == target && touches(cover.back(), t)) {
            Box& c = cover.back();
            c = {std::min(c.minX, t.minX), std::min(c.minY, t.minY), std::max(c.maxX, t.maxX), std::max(c.maxY, t.maxY)};
        } else {
            cover.push_back({t.minX, t.minY, t.maxX, t.maxY});
        }
        batches_[target].triangles.push_back(i);
        lastBatch = target;
    }
    return batches_;
}

}  // namespace hw
