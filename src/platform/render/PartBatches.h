#pragma once
// The order and grouping of a frame's opaque model parts (plain data, no GL): parts of
// one mesh in one colour go into one instanced draw, each at its own matrix, and the
// draws are ordered so each program and each texture is bound as few times as it can be.
// Everything is decided again every frame from that frame's parts, so a part whose
// object moved, hid or was recoloured is drawn so in the same frame.
#include <cstddef>
#include <vector>

#include "platform/Math.h"

namespace hw {

/// What decides whether two parts may share a draw, and where their draw goes.
struct PartKey {
    const void* mesh = nullptr;  ///< the uploaded primitive
    Color color;                 ///< material colour times the tint
    int program = 0;             ///< the surface code of the program that draws it
    unsigned texture = 0;        ///< 0: untextured
    bool alone = false;          ///< posed by its own skeleton: always a draw of its own
    int frontFace = 0;           ///< back faces culled, fronts wound 1 clockwise, -1 anticlockwise; 0 none culled
};

struct PartBatches {
    /// `count` consecutive entries of `order`, from `first`: one draw.
    struct Run {
        std::size_t first = 0;
        int count = 0;
    };
    std::vector<std::size_t> order;  ///< indices into the keys, in drawing order
    std::vector<Run> runs;
};

/// Untextured parts before textured ones (as before batching), then by program, then by
/// texture; within that, meshes in the order they first appear, and a mesh's parts in
/// the order given. A run holds at most `maxInstances` parts.
PartBatches batchParts(const std::vector<PartKey>& parts, int maxInstances);

}  // namespace hw
