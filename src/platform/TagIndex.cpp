#include "platform/TagIndex.h"

#include <algorithm>

#include "platform/SceneObject.h"

namespace hw {

namespace {

int depthOf(const SceneObject* o) {
    int d = 0;
    for (; o->parent(); o = o->parent()) ++d;
    return d;
}

// Of two children of one parent (or two roots), whether `a` comes first. The scan starts
// at the back, where newly created objects sit.
template <class List> bool earlierSibling(const List& list, const SceneObject* a, const SceneObject* b) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->get() == a) return false;
        if (it->get() == b) return true;
    }
    return false;
}

}  // namespace

bool TagIndex::precedes(const SceneObject& a, const SceneObject& b) const {
    if (&a == &b) return false;
    const int da = depthOf(&a), db = depthOf(&b);
    const SceneObject* x = &a;
    const SceneObject* y = &b;
    for (int d = da; d > db; --d) x = x->parent();
    for (int d = db; d > da; --d) y = y->parent();
    if (x == y) return da < db;  // one is an ancestor of the other: the ancestor first
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return x->parent() ? earlierSibling(x->parent()->children(), x, y) : earlierSibling(roots_, x, y);
}

void TagIndex::add(SceneObject& object, std::string_view tag) {
    if (!indexed(tag)) return;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) it = byTag_.emplace(std::string(tag), std::vector<SceneObject*>{}).first;
    auto& list = it->second;
    if (list.empty() || precedes(*list.back(), object)) {  // objects are mostly made in scene order
        list.push_back(&object);
        return;
    }
    auto at = std::lower_bound(list.begin(), list.end(), &object,
                               [this](const SceneObject* x, const SceneObject* y) { return precedes(*x, *y); });
    list.insert(at, &object);
}

void TagIndex::remove(SceneObject& object, std::string_view tag) {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return;
    std::erase(it->second, &object);
    if (it->second.empty()) byTag_.erase(it);
}

const std::vector<SceneObject*>& TagIndex::withTag(std::string_view tag) const {
    static const std::vector<SceneObject*> none;
    auto it = byTag_.find(tag);
    return it == byTag_.end() ? none : it->second;
}

}  // namespace hw
