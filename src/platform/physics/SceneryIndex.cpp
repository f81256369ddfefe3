#include "platform/physics/SceneryIndex.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>

#include "platform/physics/RayBounds.h"

namespace hw {

namespace {

// Up to this many children one list is cheaper than any tree.
constexpr std::size_t kOneList = 32;
// A child whose bounds reach further than this across (the ground boxes, long roads)
// stays out of the tree: there it would make every node above it as large.
constexpr btScalar kHugeAcross = btScalar(100);
// Where the stride through the leaves starts looking (it must share no factor with their count).
constexpr std::size_t kStride = 97;

void* asData(int place) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(place)); }
int placeOf(const btDbvtNode* leaf) { return static_cast<int>(reinterpret_cast<std::intptr_t>(leaf->data)); }

}  // namespace

bool anyLeafMeets(const btDbvtNode* node, const btDbvtVolume& volume) {
    if (!Intersect(node->volume, volume)) return false;
    if (node->isleaf()) return true;
    return anyLeafMeets(node->childs[0], volume) || anyLeafMeets(node->childs[1], volume);
}

void SceneryIndex::rebuild(const btCompoundShape& compound) {
    placed_ = false;
    leaves_.clear();
    huge_.clear();
    rest_.clear();
    const btDbvt* tree = compound.getDynamicAabbTree();
    if (!tree || !tree->m_root) return;
    // The leaves in the order btDbvt::rayTest visits them: it keeps a stack and pushes a
    // node's first child, then its second, so the second child's side comes first.
    std::vector<const btDbvtNode*> stack{tree->m_root};
    while (!stack.empty()) {
        const btDbvtNode* node = stack.back();
        stack.pop_back();
        if (node->isinternal()) {
            stack.push_back(node->childs[0]);
            stack.push_back(node->childs[1]);
        } else {
            const int child = node->dataAsInt;
            leaves_.push_back({node->volume, compound.getChildTransform(child),
                               {child, btTransform::getIdentity(), btTransform::getIdentity()}});
        }
    }
    if (leaves_.size() <= kOneList) return;
    // Neighbours in the walk's order stand near each other, and a tree grown from leaves
    // in such an order grows deep (each insert then walks far down it): they go in spread
    // out, by a stride through the list that visits every place once.
    const std::size_t n = leaves_.size();
    std::size_t stride = kStride;
    while (std::gcd(stride, n) != 1) ++stride;
    for (std::size_t k = 0, i = 0; k < n; ++k, i = (i + stride) % n) {
        const btVector3 across = leaves_[i].volume.Lengths();
        const int place = static_cast<int>(i);
        if (std::max({across.x(), across.y(), across.z()}) > kHugeAcross)
            huge_.push_back(place);
        else
            rest_.insert(leaves_[i].volume, asData(place));
    }
    std::sort(huge_.begin(), huge_.end());  // in the walk's order
}

void SceneryIndex::placeFor(const btTransform& objectPose) const {
    if (placed_ && std::memcmp(&placedAt_, &objectPose, sizeof objectPose) == 0) return;
    placed_ = true;
    placedAt_ = objectPose;
    placedInverse_ = objectPose.inverse();
    for (const Leaf& l : leaves_) {
        l.placed.pose = objectPose * l.transform;
        l.placed.inverse = l.placed.pose.inverse();
    }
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
            if (ray.crosses(l.volume)) found_.push_back(&l.placed);
        return found_;
    }
    places_.clear();
    for (int p : huge_)
        if (ray.crosses(leaves_[static_cast<std::size_t>(p)].volume)) places_.push_back(p);
    struct Collect final : btDbvt::ICollide {
        std::vector<int>& places;
        explicit Collect(std::vector<int>& p) : places(p) {}
        void Process(const btDbvtNode* leaf) override { places.push_back(placeOf(leaf)); }
    } collect(places_);
    btDbvt::rayTest(rest_.m_root, from, to, collect);
    std::sort(places_.begin(), places_.end());
    for (int p : places_) found_.push_back(&leaves_[static_cast<std::size_t>(p)].placed);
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
