// Regrouping the UI's triangles into few draws must never change which layer lies on top.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/render/OverlayBatches.h"

using namespace hw;

namespace {

constexpr OverlayPaint T = OverlayPaint::Textured, B = OverlayPaint::Blended, O = OverlayPaint::Opaque;

// Takes the smaller corner first, then the larger; the touch test further down relies on min not
// exceeding max.
OverlayTriangle at(OverlayPaint p, float x0, float y0, float x1, float y1) { return {p, x0, y0, x1, y1}; }

struct Expected {
    OverlayPaint paint;
    // Indices into the case's own triangle list, in the order they are to be drawn.
    std::vector<std::uint32_t> triangles;
};

}  // namespace

TEST(OverlayBatches, GroupsByPaintOnlyWhereNoLayerOrderChanges) {
    struct Case {
        const char* what;
        std::vector<OverlayTriangle> triangles;
        std::vector<Expected> batches;
    };
    // In the first case panel 2 touches neither triangle 0 nor label 1, so it may move ahead of
    // the label and join batch {0, 2}. In the third, box 2 starts at 40 while label 1 reaches 50,
    // so it has to stay behind the label in a new batch.
    const Case cases[] = {
        {"two panels with their labels, apart: one draw per paint",
         {at(B, 0, 0, 100, 40), at(T, 10, 10, 90, 30), at(B, 300, 0, 400, 40), at(T, 310, 10, 390, 30)},
         {{B, {0, 2}}, {T, {1, 3}}}},
        {"a label over its panel stays after it",
         {at(B, 0, 0, 100, 40), at(T, 10, 10, 90, 30)},
         {{B, {0}}, {T, {1}}}},
        {"a later panel over earlier text is not pulled under it",
         {at(B, 0, 0, 100, 100), at(T, 10, 10, 50, 50), at(B, 40, 40, 60, 60)},
         {{B, {0}}, {T, {1}}, {B, {2}}}},
        {"boxes that only share an edge count as touching",
         {at(B, 0, 0, 10, 10), at(T, 10, 0, 20, 10), at(B, 20, 0, 30, 10)},
         {{B, {0}}, {T, {1}}, {B, {2}}}},
        {"an icon's opaque face and soft edge on a panel, then another face apart",
         {at(B, 0, 0, 100, 60), at(O, 20, 10, 80, 50), at(B, 19, 9, 81, 51), at(O, 220, 10, 280, 50)},
         {{B, {0}}, {O, {1, 3}}, {B, {2}}}},
        {"two icons on two panels apart: the panels, then the faces",
         {at(B, 0, 0, 100, 60), at(O, 20, 10, 80, 50), at(B, 200, 0, 300, 60), at(O, 220, 10, 280, 50)},
         {{B, {0, 2}}, {O, {1, 3}}}},
        {"nothing to draw", {}, {}},
    };
    // One batcher serves every case, so anything left over from an earlier plan would show up in a
    // later one; the empty case at the end must give no batches after several full ones.
    OverlayBatcher batcher;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<OverlayBatch>& got = batcher.plan(c.triangles);
        // Stops the test on a mismatch, since the loop indexes both lists by the same i.
        ASSERT_EQ(got.size(), c.batches.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].paint, c.batches[i].paint) << "batch " << i;
            EXPECT_EQ(got[i].triangles, c.batches[i].triangles) << "batch " << i;
        }
    }
}

// A crowded random UI: every triangle is drawn once, in a batch of its own paint, and any
// two whose boxes touch keep their order, so every pixel gets the same picture.
TEST(OverlayBatches, ACrowdedUiKeepsTheOrderOfEveryOverlappingPair) {
    // A fixed seed repeats the same engine sequence on each run, so a failure can be reproduced.
    std::mt19937 random(16);
    std::uniform_real_distribution<float> where(0, 1200), size(1, 120);
    std::uniform_int_distribution<int> paint(0, 2);
    std::vector<OverlayTriangle> triangles;
    for (int i = 0; i < 600; ++i) {
        // Scaling y keeps the starting corners within about 1200 x 720. With sides of up to 120,
        // 600 boxes overlap often but also leave many pairs apart.
        const float x = where(random), y = where(random) * 0.6f;
        triangles.push_back({static_cast<OverlayPaint>(paint(random)), x, y, x + size(random), y + size(random)});
    }
    OverlayBatcher batcher;
    const std::vector<OverlayBatch>& batches = batcher.plan(triangles);
    // Each triangle's place in the whole drawing sequence, counted across batches; -1 means not
    // drawn yet.
    std::vector<int> drawnAt(triangles.size(), -1);
    int n = 0;
    for (const OverlayBatch& b : batches)
        for (std::uint32_t t : b.triangles) {
            // Has to come before the index is used on either list.
            ASSERT_LT(t, triangles.size());
            EXPECT_EQ(drawnAt[t], -1) << "triangle " << t << " drawn twice";
            EXPECT_EQ(b.paint, triangles[t].paint);
            drawnAt[t] = n++;
        }
    // With no triangle drawn twice, a count equal to the input means none was left out.
    ASSERT_EQ(n, static_cast<int>(triangles.size()));
    for (std::size_t i = 0; i < triangles.size(); ++i)
        for (std::size_t j = i + 1; j < triangles.size(); ++j) {
            const OverlayTriangle &a = triangles[i], &b = triangles[j];
            // The comparisons include equality, so boxes spanning 0 to 10 and 10 to 20 touch, as
            // in the shared edge case above.
            const bool touch = a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
            if (touch) {
                // j was submitted after i, so it must also be drawn after it, whichever batches
                // the two landed in.
                EXPECT_LT(drawnAt[i], drawnAt[j]) << i << " and " << j;
            }
        }
    // Putting each triangle in a batch of its own would pass every check above; needing fewer than
    // 300 batches for 600 triangles rules that out.
    EXPECT_LT(batches.size(), triangles.size() / 2) << "apart triangles of a paint share draws";
}
