// Model parts of one mesh and colour share an instanced draw; nothing else may join them,
// and every part is drawn exactly once.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/render/PartBatches.h"

using namespace hw;

namespace {

// Stand-ins for uploaded meshes: only their addresses matter.
const int meshA = 1, meshB = 2, meshC = 3;
constexpr Color grey{0.5f, 0.5f, 0.5f, 1}, red{1, 0, 0, 1};

// The mesh comes in by reference because its address becomes the key. Passed by value, the key
// would point at a parameter that is gone after the call.
PartKey part(const int& mesh, Color c = grey, int program = 11, unsigned texture = 0, bool alone = false) {
    return {&mesh, c, program, texture, alone};
}

/// The runs as lists of part indices, in drawing order.
std::vector<std::vector<std::size_t>> runsOf(const PartBatches& b) {
    std::vector<std::vector<std::size_t>> out;
    for (const auto& r : b.runs) {
        out.emplace_back();
        // A run is a slice of the order list: first 3 and count 2 give order[3] and order[4],
        // which are themselves indices into the parts.
        for (int k = 0; k < r.count; ++k) out.back().push_back(b.order[r.first + static_cast<std::size_t>(k)]);
    }
    return out;
}

}  // namespace

TEST(PartBatches, GroupsOneMeshInOneColourAndNothingElse) {
    struct Case {
        const char* what;
        std::vector<PartKey> parts;
        int maxInstances;
        std::vector<std::vector<std::size_t>> runs;
    };
    // The expected lists fix the order of the draws as well as their contents. In the sorting case
    // parts 1 and 3 are untextured, with programs 9 and 11, so they lead; the program 12 parts
    // follow, texture 3 before 7. Parts 0 and 4 agree in both but differ in mesh, so they stay
    // separate.
    const Case cases[] = {
        {"placements of a mesh scattered through the scene: one draw, in scene order",
         {part(meshA), part(meshB), part(meshA), part(meshB), part(meshA)}, 16, {{0, 2, 4}, {1, 3}}},
        {"a recoloured placement is drawn on its own",
         {part(meshA), part(meshA, red), part(meshA)}, 16, {{0, 2}, {1}}},
        {"a mirrored placement (its faces wound the other way) is another draw",
         {part(meshA), [] {
              PartKey k = part(meshA);
              // Set by hand because the helper has no argument for it; nothing else differs from
              // the parts on either side.
              k.frontFace = -1;
              return k;
          }(), part(meshA)},
         16, {{0, 2}, {1}}},
        {"skinned parts never share a draw, even of one mesh",
         {part(meshC, grey, 24, 0, true), part(meshC, grey, 24, 0, true)}, 16, {{0}, {1}}},
        {"no more instances in a draw than the program places",
         {part(meshA), part(meshA), part(meshA), part(meshA), part(meshA)}, 2, {{0, 1}, {2, 3}, {4}}},
        {"untextured before textured, then by program, then by texture",
         {part(meshA, grey, 12, 7), part(meshB, grey, 9), part(meshC, grey, 12, 3), part(meshA, grey, 11),
          part(meshB, grey, 12, 7)},
         16, {{1}, {3}, {2}, {0}, {4}}},
        {"the same mesh under another program or texture is another draw",
         {part(meshA, grey, 11), part(meshA, grey, 9), part(meshA, grey, 12, 4), part(meshA, grey, 12, 5)}, 16,
         {{1}, {0}, {2}, {3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(runsOf(batchParts(c.parts, c.maxInstances)), c.runs);
    }
}

TEST(PartBatches, EveryPartIsDrawnOnceAndEachDrawHoldsOneLook) {
    // The seed is fixed, but the order in which the arguments below draw their numbers is up to
    // the compiler. The checks therefore compare with the generated parts, not with a fixed list.
    std::mt19937 random(7);
    const int* meshes[] = {&meshA, &meshB, &meshC};
    const Color colours[] = {grey, red};
    std::vector<PartKey> parts;
    for (int i = 0; i < 300; ++i) {
        // About one part in ten is skinned and gets program 22; the others use programs 9 to 12.
        // Those have 3 x 2 x 4 x 3 = 72 possible looks, so some 270 parts are bound to share them.
        const bool skinned = random() % 10 == 0;
        parts.push_back(part(*meshes[random() % 3], colours[random() % 2], skinned ? 22 : 9 + static_cast<int>(random() % 4),
                             static_cast<unsigned>(random() % 3), skinned));
    }
    const PartBatches b = batchParts(parts, 16);
    std::vector<int> seen(parts.size(), 0);
    for (const auto& run : runsOf(b)) {
        // Guards the front() call below.
        ASSERT_FALSE(run.empty());
        EXPECT_LE(run.size(), 16u);
        // Comparing each part with the first is enough to show that the whole run agrees.
        const PartKey& head = parts[run.front()];
        for (std::size_t i : run) {
            ++seen[i];
            const PartKey& p = parts[i];
            EXPECT_EQ(p.mesh, head.mesh);
            EXPECT_EQ(p.program, head.program);
            EXPECT_EQ(p.texture, head.texture);
            EXPECT_TRUE(p.color == head.color);
            // Two skinned parts can have equal keys, so the comparisons above would not notice
            // them sharing a run.
            if (p.alone) {
                EXPECT_EQ(run.size(), 1u);
            }
        }
        for (std::size_t k = 1; k < run.size(); ++k) EXPECT_LT(run[k - 1], run[k]) << "scene order within a draw";
    }
    // Catches a part left out (0) as well as one repeated within a run or across runs (2 or more).
    for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(seen[i], 1) << "part " << i;
}
