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

void* asData(int child) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(child)); }
int childOf(const btDbvtNode* leaf) { return static_cast<int>(reinterpret_cast<std::intptr_t>(leaf->data)); }

}  // namespace

bool anyLeafMeets(const btDbvtNode* node, const btDbvtVolume& volume) {
    if (!Intersect(node->volume, volume)) return false;
    if (node->isleaf()) return true;
    return anyLeafMeets(node->childs[0], volume) || anyLeafMeets(node->childs[1], volume);
}

void SceneryIndex::rebuild(const btCompoundShape& compound) {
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
    if (keep == 0) return;
    // The rest in child order (the order the compound's own tree grew in: in the walk's
    // order neighbours stand together, and a tree grown from them grows deep). A child
    // whose bounds are the same to the bit keeps its leaf.
    for (std::size_t c = 0; c < n; ++c) {
        const int place = placeOfChild_[c];
        const btDbvtVolume& volume = leaves_[static_cast<std::size_t>(place)].volume;
        const btVector3 across = volume.Lengths();
        const bool huge = std::max({across.x(), across.y(), across.z()}) > kHugeAcross;
        btDbvtNode*& node = nodeOfChild_[c];
        if (huge) huge_.push_back(place);
        if (node && !huge && sameBits(node->volume, volume)) continue;
        if (node) rest_.remove(node);
        node = huge ? nullptr : rest_.insert(volume, asData(static_cast<int>(c)));
    }
    std::sort(huge_.begin(), huge_.end());  // in the walk's order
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
    for (int p : huge_)
        if (ray.crosses(leaves_[static_cast<std::size_t>(p)].volume)) places_.push_back(p);
    struct Collect final : btDbvt::ICollide {
        std::vector<int>& places;
        const std::vector<int>& placeOfChild;
        Collect(std::vector<int>& p, const std::vector<int>& c) : places(p), placeOfChild(c) {}
        void Process(const btDbvtNode* leaf) override {
            places.push_back(placeOfChild[static_cast<std::size_t>(childOf(leaf))]);
        }
    } collect(places_, placeOfChild_);
    btDbvt::rayTest(rest_.m_root, from, to, collect);
    std::sort(places_.begin(), places_.end());
    for (int p : places_) found_.push_back(&placed(leaves_[static_cast<std::size_t>(p)]));
    return found_;
}

bool SceneryIndex::anyChildMeets(const btDbvtVolume& volume) const {
    if (leaves_.size() <= kOneList) {
        for (const Leaf& l : leaves_)
            if (Intersect(l.volume, volume)) return true;
        return false;
    }
    for (int p : huge_)
        if (Intersect(leaves_[static_cast<std::size_t>(p)].volume, volume)) return true;
    return rest_.m_root && anyLeafMeets(rest_.m_root, volume);
}

}  // namespace hw
