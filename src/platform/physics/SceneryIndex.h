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

    /// The index kept for `shape` (set as its user pointer by the one who keeps it), or null.
    static const SceneryIndex* of(const btCollisionShape& shape) {
        return static_cast<const SceneryIndex*>(shape.getUserPointer());
    }

private:
    struct Leaf {
        btDbvtVolume volume;
        btTransform transform;  // the child's in the compound
        mutable Placed placed;
    };
    // The compound's pose the leaves were placed for, compared bit for bit.
    void placeFor(const btTransform& objectPose) const;
    std::vector<Leaf> leaves_;  // every child, in the order the compound tree's walk visits them
    // With many children: the huge ones (by place in `leaves_`), and a tree of the rest
    // whose leaves' data is their place in `leaves_`.
    std::vector<int> huge_;
    btDbvt rest_;
    mutable std::vector<int> places_;  // childrenOnRay's, kept to spare allocations
    mutable std::vector<const Placed*> found_;
    mutable bool placed_ = false;
    mutable btTransform placedAt_, placedInverse_;
};

/// Whether a leaf under `node` has bounds meeting `volume`.
bool anyLeafMeets(const btDbvtNode* node, const btDbvtVolume& volume);

}  // namespace hw
