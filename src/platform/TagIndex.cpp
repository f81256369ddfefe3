#include "platform/TagIndex.h"

#include <algorithm>

#include "platform/SceneObject.h"

namespace hw {

namespace {

// Root first, `o` last.
std::vector<const SceneObject*> lineOf(const SceneObject& o) {
    std::vector<const SceneObject*> line;
    for (const SceneObject* p = &o; p; p = p->parent()) line.push_back(p);
    std::reverse(line.begin(), line.end());
    return line;
}

template <class List> std::size_t indexIn(const List& list, const SceneObject* o) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == o) return i;
    return list.size();
}

}  // namespace

bool TagIndex::precedes(const SceneObject& a, const SceneObject& b) const {
    if (&a == &b) return false;
    auto la = lineOf(a), lb = lineOf(b);
    std::size_t i = 0;
    while (i < la.size() && i < lb.size() && la[i] == lb[i]) ++i;
    if (i == la.size()) return true;   // a is an ancestor of b
    if (i == lb.size()) return false;  // b is an ancestor of a
    const SceneObject* parent = i == 0 ? nullptr : la[i - 1];
    if (!parent) return indexIn(roots_, la[i]) < indexIn(roots_, lb[i]);
    return indexIn(parent->children(), la[i]) < indexIn(parent->children(), lb[i]);
}

void TagIndex::add(SceneObject& object, std::string_view tag) {
    if (!indexed(tag)) return;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) it = byTag_.emplace(std::string(tag), std::vector<SceneObject*>{}).first;
    auto& list = it->second;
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
