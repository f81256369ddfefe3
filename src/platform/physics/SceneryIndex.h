#pragma once
// A second look-up of the standing scenery's children (the one compound that holds every
// static collider), for the wheel rays and the bodies' bounds. In the compound's own tree
// the ground boxes, hundreds of metres across, make every node above them as large, so
// a short wheel ray or a car's bounds pass nearly every node and the walk visits the
// whole tree. Here a scenery of a few children is one list, and a larger one keeps the
// huge children in a short list and the rest in a tree of their own.
//
// Each child's bounds are copied from the compound's tree, a ray's are tested as
// btDbvt::rayTest tests them, and a node's bounds always hold its children's, so the
// children found are exactly the ones a walk of the compound's tree finds. A ray's are
// handed out in the order that walk visits them, so a caller keeping the first nearest
// hit keeps the same one.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace hw {

class SceneryIndex {
public:
    SceneryIndex() = default;
    SceneryIndex(const SceneryIndex&) = delete;
    SceneryIndex& operator=(const SceneryIndex&) = delete;

    /// Built again from `compound`'s tree: after any of its children was added, moved or
    /// removed (until then the answers are the old children's).
    void rebuild(const btCompoundShape& compound);

    /// A child where the compound stands: its pose in the world and that pose's inverse,
    /// worked out as the ray test works them out (kept while the compound stays put).
    struct Placed {
        int child;
        btTransform pose, inverse;
    };

    /// The children whose bounds the ray `from`..`to` (in the world) crosses, for the
    /// compound placed at `objectPose`, in the order btDbvt::rayTest on the compound's
    /// tree visits them. The list is the index's own, good until its next call.
    const std::vector<const Placed*>& childrenOnRay(const btTransform& objectPose, const btVector3& from,
                                                     const btVector3& to) const;

    /// Whether the bounds of any child meet `volume` (in the compound's frame).
    bool anyChildMeets(const btDbvtVolume& volume) const;

    /// True when the ray `from`..`to` (in the world, the compound placed at `objectPose`)
    /// passes where no child's bounds reach, so childrenOnRay would find none; false when
    /// that is not known. A box round the ray grown by `room` that no child reaches into
    /// is kept until the next build and answers for later rays inside it at once (a
    /// camera's ray moves a little each frame).
    bool rayClearOfChildren(const btTransform& objectPose, const btVector3& from, const btVector3& to,
                            btScalar room) const;

    /// The index kept for `shape` (set as its user pointer by the one who keeps it), or null.
    static const SceneryIndex* of(const btCollisionShape& shape) {
        return static_cast<const SceneryIndex*>(shape.getUserPointer());
    }

private:
    struct Leaf {
        btDbvtVolume volume;
        btTransform transform;  // the child's in the compound
        mutable Placed placed;
        mutable std::uint64_t placedFor = 0;  // the `placing_` its pose was worked out for
    };
    // The compound's pose the leaves are placed for, compared bit for bit; a new one
    // (or new leaves) places each leaf again when a ray first finds it.
    void placeFor(const btTransform& objectPose) const;
    const Placed& placed(const Leaf& l) const;
    std::vector<Leaf> leaves_;  // every child, in the order the compound tree's walk visits them
    std::vector<int> placeOfChild_;  // each child's place in `leaves_`
    // With many children: the huge ones (with their place in `leaves_`), and a tree of the rest
    // whose leaves' data is their child index. The tree is kept from one build to the
    // next and only the children whose bounds changed are put in again, so a moved
    // collider costs a few tree updates, not a new tree. Leaves put in one by one give
    // the tree the shape of the order they came in (crates placed together in one corner
    // of a level can end up under nodes that reach across it), so once leaves as many as
    // half the tree came in it is shaped again from the top down.
    struct Huge {
        btDbvtVolume volume;
        int place;
    };
    std::vector<Huge> huge_;
    btDbvt rest_;
    std::vector<btDbvtNode*> nodeOfChild_;  // in `rest_`, or null
    std::size_t putInSinceShaped_ = 0;       // leaves put in `rest_` since it was last shaped
    mutable std::vector<int> places_;  // childrenOnRay's, kept to spare allocations
    mutable std::vector<const Placed*> found_;
    mutable std::uint64_t placing_ = 0;  // 0: not placed yet
    mutable btDbvtVolume clear_;     // in the compound's frame: no child's bounds reach into it
    mutable bool clearKept_ = false;  // (until the next build)
    mutable btTransform placedAt_, placedInverse_;
};

/// Whether a leaf under `node` has bounds meeting `volume`.
bool anyLeafMeets(const btDbvtNode* node, const btDbvtVolume& volume);

}  // namespace hw
