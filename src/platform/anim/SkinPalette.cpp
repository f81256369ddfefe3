/*
 * Turns a pose into matrices in two steps: modelMatrices() places each node in model space, and
 * skinPalette() picks out the joints' matrices and applies their inverse bind matrices.
 */
#include "platform/anim/SkinPalette.h"

namespace hw {

std::vector<Mat4> modelMatrices(const ModelData& model, const Pose& pose) {
    const std::size_t n = model.nodes.size();
    std::vector<Mat4> out(n);
    std::vector<char> done(n, 0);
    std::vector<std::size_t> chain;
    auto local = [&](std::size_t i) {
        return i < pose.size() ? localMatrix(pose[i]) : model.localMatrix(static_cast<int>(i));
    };
    for (std::size_t i = 0; i < n; ++i) {
        // Up to a root or a node already done (the loader refuses cycles), then down
        // again, each node on its parent.
        chain.clear();
        // A negative parent marks a root. If node 0 has the root node 2 as its parent, the chain
        // is 0, 2 and is worked off as 2, 0; when the outer loop reaches node 2 it is already
        // done, so each node is computed once.
        for (int at = static_cast<int>(i); at >= 0 && !done[static_cast<std::size_t>(at)];
             at = model.nodes[static_cast<std::size_t>(at)].parent)
            chain.push_back(static_cast<std::size_t>(at));
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const int p = model.nodes[*it].parent;
            // The parent's matrix is ready by now: it was either done before this chain or handled
            // just before this node.
            out[*it] = p >= 0 ? multiply(out[static_cast<std::size_t>(p)], local(*it)) : local(*it);
            done[*it] = 1;
        }
    }
    return out;
}

std::vector<Mat4> skinPalette(const ModelSkin& skin, const std::vector<Mat4>& model) {
    // Entry j belongs to joint j, so a joint with a bad node index keeps its identity entry;
    // leaving it out would shift the joints after it.
    std::vector<Mat4> out(skin.joints.size(), identityMatrix());
    for (std::size_t j = 0; j < skin.joints.size(); ++j) {
        const int node = skin.joints[j];
        if (node < 0 || static_cast<std::size_t>(node) >= model.size()) continue;
        // A joint without an inverse bind matrix uses its node's matrix alone, as if the inverse
        // bind were the identity.
        out[j] = j < skin.inverseBind.size() ? multiply(model[static_cast<std::size_t>(node)], skin.inverseBind[j])
                                             : model[static_cast<std::size_t>(node)];
    }
    return out;
}

}  // namespace hw
