#include "platform/physics/SceneryIndex.h"

#include <algorithm>
#include <cstdint>

#include "platform/Math.h"
#include "platform/physics/RayBounds.h"

namespace hw {

namespace {

// Up to this many children one list is cheaper than any tree.
constexpr std::size_t kOneList = 32;
// A child whose bounds reach further than this across (the ground boxes, long roads)
// stays out of the tree: there it would make every node above it as large.
constexpr btScalar kHugeAcross = btScalar(100);
// Shaping the tree from the top down splits groups of more leaves than this in two by
// the middle of their bounds and joins smaller ones bottom up, pair by pair. Splitting
// down to the smallest groups Bullet allows builds cheapest and gave the cheapest queries.
constexpr int kJoinedBottomUp = 3;

void* asData(int child) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(child)); }
int childOf(const btDbvtNode* leaf) { return static_cast<int>(reinterpret_cast<std::intptr_t>(leaf->data)); }

// Hands `leaf` the leaves under `node` (whose bounds meet `box`) whose bounds meet `box`,
// until it answers true; whether it did. Both children are held against the box before
// going down, so one that misses costs a comparison, not a visit.
template <class Leaf>
bool untilLeafMeets(const btDbvtNode* node, const btDbvtVolume& box, const Leaf& leaf) {
    while (node->isinternal()) {
        const btDbvtNode* a = node->childs[0];
        const btDbvtNode* b = node->childs[1];
        const bool meetsA = Intersect(a->volume, box), meetsB = Intersect(b->volume, box);
        if (meetsA && meetsB && untilLeafMeets(a, box, leaf)) return true;
        if (!meetsA && !meetsB) return false;
        node = meetsB ? b : a;
    }
    return leaf(node);
}

// The same for a whole tree, whose root is not held against the box on its own: the
// scenery's holds everything, so a query near any of it passes the root anyway.
template <class Leaf>
bool untilLeafOfTreeMeets(const btDbvt& tree, const btDbvtVolume& box, const Leaf& leaf) {
    const btDbvtNode* root = tree.m_root;
    if (!root) return false;
    if (root->isleaf()) return Intersect(root->volume, box) && leaf(root);
    return untilLeafMeets(root, box, leaf);
}

}  // namespace

bool anyLeafMeets(const btDbvtNode* node, const btDbvtVolume& volume) {
    return Intersect(node->volume, volume) && untilLeafMeets(node, volume, [](const btDbvtNode*) { return true; });
}

void SceneryIndex::rebuild(const btCompoundShape& compound) {
    clearKept_ = false;
    leaves_.clear();
    huge_.clear();
    const btDbvt* tree = compound.getDynamicAabbTree();
    const int children = tree && tree->m_root ? compound.getNumChildShapes() : 0;
    placeOfChild_.assign(static_cast<std::size_t>(children), -1);
    if (children > 0) {
        // The leaves in the order btDbvt::rayTest visits them: it keeps a stack and pushes
        // a node's first child, then its second, so the second child's side comes first.
        std::vector<const btDbvtNode*> stack{tree->m_root};
        while (!stack.empty()) {
            const btDbvtNode* node = stack.back();
            stack.pop_back();
            if (node->isinternal()) {
                stack.push_back(node->childs[0]);
                stack.push_back(node->childs[1]);
                continue;
            }
            const int child = node->dataAsInt;
            placeOfChild_[static_cast<std::size_t>(child)] = static_cast<int>(leaves_.size());
            leaves_.push_back({node->volume, compound.getChildTransform(child),
                               {child, btTransform::getIdentity(), btTransform::getIdentity()}});
        }
    }
    const std::size_t n = leaves_.size();
    // Children gone (or all, when one list will do) leave the tree.
    const std::size_t keep = n <= kOneList ? 0 : n;
    for (std::size_t c = keep; c < nodeOfChild_.size(); ++c)
        if (nodeOfChild_[c]) rest_.remove(nodeOfChild_[c]);
    nodeOfChild_.resize(keep, nullptr);
    if (keep == 0) {
        putInSinceShaped_ = 0;
        return;
    }
    // The rest in child order (the order the compound's own tree grew in: in the walk's
    // order neighbours stand together, and a tree grown from them grows deep). A child
    // whose bounds are the same to the bit keeps its leaf.
    for (std::size_t c = 0; c < n; ++c) {
        const int place = placeOfChild_[c];
        const btDbvtVolume& volume = leaves_[static_cast<std::size_t>(place)].volume;
        const btVector3 across = volume.Lengths();
        const bool huge = std::max({across.x(), across.y(), across.z()}) > kHugeAcross;
        btDbvtNode*& node = nodeOfChild_[c];
        if (huge) huge_.push_back({volume, place});
        if (node && !huge && sameBits(node->volume, volume)) continue;
        if (node) rest_.remove(node);
        node = huge ? nullptr : rest_.insert(volume, asData(static_cast<int>(c)));
        putInSinceShaped_ += node != nullptr;
    }
    std::sort(huge_.begin(), huge_.end(), [](const Huge& a, const Huge& b) { return a.place < b.place; });  // walk order
    // The leaves stay where they are (only the nodes above them are made again), so
    // `nodeOfChild_` holds.
    if (rest_.m_root && 2 * putInSinceShaped_ >= static_cast<std::size_t>(rest_.m_leaves)) {
        rest_.optimizeTopDown(kJoinedBottomUp);
        putInSinceShaped_ = 0;
    }
}

void SceneryIndex::placeFor(const btTransform& objectPose) const {
    if (placing_ && sameBits(placedAt_, objectPose)) return;
    ++placing_;
    placedAt_ = objectPose;
    placedInverse_ = objectPose.inverse();
}

const SceneryIndex::Placed& SceneryIndex::placed(const Leaf& l) const {
    if (l.placedFor != placing_) {
        l.placedFor = placing_;
        l.placed.pose = placedAt_ * l.transform;
        l.placed.inverse = l.placed.pose.inverse();
    }
    return l.placed;
}

const std::vector<const SceneryIndex::Placed*>& SceneryIndex::childrenOnRay(const btTransform& objectPose,
                                                                          const btVector3& worldFrom,
                                                                          const btVector3& worldTo) const {
    found_.clear();
    if (leaves_.empty()) return found_;
    placeFor(objectPose);
    const btVector3 from = placedInverse_(worldFrom), to = placedInverse_(worldTo);
    const RayBounds ray(from, to);
    if (leaves_.size() <= kOneList) {
        for (const Leaf& l : leaves_)
            if (ray.crosses(l.volume)) found_.push_back(&placed(l));
        return found_;
    }
    places_.clear();
    for (const Huge& h : huge_)
        if (ray.crosses(h.volume)) places_.push_back(h.place);
    // The tree's leaves the ray crosses, in any order (sorted into the walk's below). The
    // nodes are only held against the box round the segment: a leaf the ray crosses
    // meets that box, and so does every node above it, whose bounds hold the leaf's.
    untilLeafOfTreeMeets(rest_, ray.reach, [&](const btDbvtNode* leaf) {
        if (ray.crossesMeeting(leaf->volume)) places_.push_back(placeOfChild_[static_cast<std::size_t>(childOf(leaf))]);
        return false;
    });
    if (places_.size() > 1) std::sort(places_.begin(), places_.end());
    for (int p : places_) found_.push_back(&placed(leaves_[static_cast<std::size_t>(p)]));
    return found_;
}

bool SceneryIndex::anyChildMeets(const btDbvtVolume& volume) const {
    if (leaves_.size() <= kOneList) {
        for (const Leaf& l : leaves_)
            if (Intersect(l.volume, volume)) return true;
        return false;
    }
    for (const Huge& h : huge_)
        if (Intersect(h.volume, volume)) return true;
    return untilLeafOfTreeMeets(rest_, volume, [](const btDbvtNode*) { return true; });
}

bool SceneryIndex::rayClearOfChildren(const btTransform& objectPose, const btVector3& worldFrom,
                                      const btVector3& worldTo, btScalar room) const {
    if (leaves_.empty()) return true;
    placeFor(objectPose);
    // The box childrenOnRay holds every child against first (in the compound's frame, as
    // the kept box): a child that does not meet it is not found.
    const btDbvtVolume reach = RayBounds(placedInverse_(worldFrom), placedInverse_(worldTo)).reach;
    if (clearKept_ && clear_.Contain(reach)) return true;
    const btVector3 grow(room, room, room);
    const btDbvtVolume box = btDbvtVolume::FromMM(reach.Mins() - grow, reach.Maxs() + grow);
    if (anyChildMeets(box)) return false;
    clear_ = box;
    clearKept_ = true;
    return true;
}

}  // namespace hw
