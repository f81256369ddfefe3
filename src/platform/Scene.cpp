/*
 * Owns the tree of scene objects and keeps the indexes over it (by id, by tag, by component class)
 * in step as objects come and go. Building takes two steps: createObject links an object in
 * without running entry points, then activateBuilt or activateAll takes it through awake and
 * onEnable. Destruction takes two as well: destroy marks a subtree, and flushDestroyed later
 * disables, unregisters and frees it. Structural changes raise one version counter, against which
 * tag look-ups and the objects' cached active state are checked.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/Registry.h"
#include "platform/Runtime.h"

namespace hw {

Scene::Scene(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

Scene::~Scene() { unload(); }

// Works in two passes, so the onDisable walk is over before the first onDestroy. A component that
// never awoke gets no onDestroy. The flag makes the destructor's call do nothing after an explicit
// unload.
void Scene::unload() {
    if (unloading_) return;
    unloading_ = true;
    for (auto& r : roots_)
        if (r->activeSelf()) disableSubtree(*r);
    forEachObject([](SceneObject& o) {
        for (auto& c : o.components())
            if (c->awoken_) c->onDestroy();
    });
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(*this, runtime_.nextObjectId(), std::move(name));
    // Moving the unique_ptr into a list leaves the object at the same address, so this reference
    // and the byId_ entry stay valid.
    SceneObject& ref = *obj;
    obj->parent_ = parent;
    byId_[ref.id()] = &ref;
    if (parent)
        parent->children_.push_back(std::move(obj));
    else
        roots_.push_back(std::move(obj));
    structureChanged();
    return ref;
}

void Scene::reserve(std::size_t objects, std::size_t components) {
    byId_.reserve(byId_.size() + objects);
    live_.reserve(live_.size() + components);
}

void Scene::setBuiltInactive(SceneObject& object) {
    if (!object.activeSelf_) return;
    object.activeSelf_ = false;
    // No entry point runs, but the version must still move, since activeInHierarchy answers are
    // cached against it.
    structureChanged();
}

void Scene::activateBuilt(SceneObject& root) {
    // Under an inactive parent nothing runs now; awake waits until the ancestor is switched on and
    // its walk comes down here.
    if (root.activeInHierarchy()) enableSubtree(root);
}

void Scene::activateAll() {
    // Goes by index and rereads size(), because an awake may create a root and make roots_
    // reallocate.
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i]->activeSelf()) enableSubtree(*roots_[i]);
}

void Scene::reportMoves(SceneObject& object, bool report) {
    // A repeated request must not be counted twice in the ancestors. Adding size_t(-1) below wraps
    // round to subtracting one, so a count of 3 becomes 2.
    if (object.reportMoves_ == report) return;
    object.reportMoves_ = report;
    // Each ancestor counts the reporting objects under it, so a move looks only down
    // the branches that hold one.
    for (SceneObject* o = &object; o; o = o->parent_) o->reportingBelow_ += report ? 1 : std::size_t(-1);
}

std::vector<ObjectId> Scene::takeMoved() {
    std::vector<ObjectId> out;
    out.swap(moved_);
    // Clearing the flag lets the object be queued again at its next move. An id whose object has
    // since been destroyed is still returned, so find() may give null for it.
    for (ObjectId id : out)
        if (SceneObject* o = find(id)) o->moveReported_ = false;
    return out;
}

SceneObject* Scene::find(ObjectId id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

// For "/A/B/C" the slash is dropped, "A" is matched against the roots and "B/C" is left to
// descendant(). Roots may share a name: when one lacks the rest of the path, the next "A" is
// tried.
SceneObject* Scene::findByPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    auto slash = path.find('/');
    auto first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        if (auto* d = r->descendant(path.substr(slash + 1))) return d;
    }
    return nullptr;
}

namespace {
template <class Pred> SceneObject* firstActive(SceneObject& o, Pred& pred) {
    // The walk starts at a root and stops at an inactive object, so testing activeSelf at each
    // step amounts to testing the whole hierarchy.
    if (!o.activeSelf() || o.markedForDestruction()) return nullptr;
    if (pred(o)) return &o;
    for (auto& c : o.children())
        if (auto* f = firstActive(*c, pred)) return f;
    return nullptr;
}
template <class Pred> void allActive(SceneObject& o, Pred& pred, std::vector<SceneObject*>& out) {
    if (!o.activeSelf() || o.markedForDestruction()) return;
    if (pred(o)) out.push_back(&o);
    for (auto& c : o.children()) allActive(*c, pred, out);
}

// Active in the hierarchy and not on its way out: what look-ups by tag find.
bool findable(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (!p->activeSelf() || p->markedForDestruction()) return false;
    return true;
}

}  // namespace

void Scene::tagChanging(SceneObject& o, std::string_view next) {
    tags_.remove(o, o.tag());
    tags_.add(o, next);
    structureChanged();
}

const std::vector<SceneObject*>& Scene::tagFinds(std::string_view tag) const {
    auto it = tagFinds_.find(tag);
    if (it == tagFinds_.end()) it = tagFinds_.emplace(std::string(tag), TagFinds{}).first;
    TagFinds& f = it->second;
    // A new entry starts at the highest version value, so its first read fills it. The returned
    // list is rewritten by a later look-up once the structure has changed; copy it to keep it
    // longer.
    if (f.version != structureVersion_) {
        f.found.clear();
        for (SceneObject* o : tags_.withTag(tag))
            if (findable(*o)) f.found.push_back(o);
        f.version = structureVersion_;
    }
    return f.found;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    if (TagIndex::indexed(tag)) {
        const std::vector<SceneObject*>& found = tagFinds(tag);
        return found.empty() ? nullptr : found.front();
    }
    auto pred = [&](SceneObject& o) { return o.tag() == tag; };
    for (auto& r : roots_)
        if (auto* f = firstActive(*r, pred)) return f;
    return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    if (TagIndex::indexed(tag)) return tagFinds(tag);
    std::vector<SceneObject*> out;
    auto pred = [&](SceneObject& o) { return o.tag() == tag; };
    for (auto& r : roots_) allActive(*r, pred, out);
    return out;
}

SceneObject* Scene::findByName(std::string_view name) const {
    auto pred = [&](SceneObject& o) { return o.name() == name; };
    for (auto& r : roots_)
        if (auto* f = firstActive(*r, pred)) return f;
    return nullptr;
}

Component* Scene::firstComponentOfClass(std::string_view className) const {
    const ClassInfo* info = Registry::instance().find(className);
    if (!info) return nullptr;
    const auto& list = componentsOf(*info);
    for (Component* c : list)
        if (c->object().activeInHierarchy()) return c;
    // No active object has one, so an inactive one is better than nothing.
    return list.empty() ? nullptr : list.front();
}

// Comparing with the last entry is enough to notice disorder: after objects 1, 2 and 5 in scene
// order, one from object 3 clears the flag.
void Scene::componentAdded(Component& c) {
    live_.insert(&c);
    ClassList& l = byClass_[&c.classInfo()];
    // Components are mostly made in scene order; one made elsewhere is sorted in on read.
    if (!l.components.empty() && &l.components.back()->object() != &c.object() &&
        !tags_.precedes(l.components.back()->object(), c.object()))
        l.sorted = false;
    l.components.push_back(&c);
}

const std::vector<Component*>& Scene::componentsOf(const ClassInfo& info) const {
    static const std::vector<Component*> none;
    auto it = byClass_.find(&info);
    if (it == byClass_.end()) return none;
    ClassList& l = it->second;
    if (!l.sorted) {
        // Within one object the list already holds its components in their order.
        std::stable_sort(l.components.begin(), l.components.end(), [this](const Component* a, const Component* b) {
            return &a->object() != &b->object() && tags_.precedes(a->object(), b->object());
        });
        l.sorted = true;
    }
    return l.components;
}

// Awake (once) and onEnable for each component, object by object, depth-first. An entry
// point may switch objects off again; the walk checks before every call.
void Scene::enableSubtree(SceneObject& o) {
    // The version moves first: the activeInHierarchy checks below would otherwise read answers
    // cached before the switch.
    structureChanged();
    // An entry point may add components, so the loop goes by index. The component itself is on the
    // heap and stays put when the vector grows.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        if (!o.activeInHierarchy()) return;
        Component& c = *o.components_[i];
        if (!c.awoken_) {
            // Set before the call, so that a nested walk started from awake does not run it again.
            c.awoken_ = true;
            c.awake();
        }
        // Read after awake, which may have switched off the component or its object, or already
        // led to onEnable.
        if (c.enabled_ && !c.enableCalled_ && o.activeInHierarchy()) {
            c.enableCalled_ = true;
            c.onEnable();
        }
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) {
        if (!o.activeInHierarchy()) return;
        SceneObject& ch = *o.children_[i];
        if (ch.activeSelf()) enableSubtree(ch);
    }
}

void Scene::disableSubtree(SceneObject& o) {
    structureChanged();
    for (auto& c : o.components_) {
        // onDisable answers an earlier onEnable; a component that never had one is passed over,
        // but its sequences are stopped all the same.
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->onDisable();
        }
        runtime_.stopSequences(*c);
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) {
        SceneObject& ch = *o.children_[i];
        if (ch.activeSelf()) disableSubtree(ch);
    }
}

void Scene::objectActivated(SceneObject& o) { enableSubtree(o); }
void Scene::objectDeactivated(SceneObject& o) { disableSubtree(o); }

void Scene::componentEnabled(Component& c) {
    structureChanged();
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    // enabled_ is tested again because awake may have cleared it.
    if (c.enabled_ && !c.enableCalled_) {
        c.enableCalled_ = true;
        c.onEnable();
    }
}

void Scene::componentDisabled(Component& c) {
    structureChanged();
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.onDisable();
    }
}

// Marks the whole subtree but queues just its top. A later call for a marked child returns at
// once. Ids are queued rather than pointers, so an entry whose object is already gone can be
// recognised.
void Scene::destroy(SceneObject& object) {
    if (object.destroyPending_) return;
    auto mark = [](SceneObject& o, auto& self) -> void {
        o.destroyPending_ = true;
        for (auto& c : o.children_) self(*c, self);
    };
    mark(object, mark);
    pendingDestroy_.push_back(object.id());
    structureChanged();  // marked objects are no longer found
}

// Runs a parent's onDestroy before its children's, while the children can still be found by id.
// Frees nothing; the caller erases the owning pointer afterwards.
void Scene::unregisterSubtree(SceneObject& o) {
    for (auto& c : o.components_) {
        if (c->awoken_) c->onDestroy();
        runtime_.stopSequences(*c);
        live_.erase(c.get());
        auto it = byClass_.find(&c->classInfo());
        // std::erase keeps the order of the rest, so the sorted flag still holds.
        if (it != byClass_.end()) std::erase(it->second.components, c.get());
    }
    byId_.erase(o.id());
    tags_.remove(o, o.tag());
    for (auto& ch : o.children_) unregisterSubtree(*ch);
}

void Scene::flushDestroyed() {
    // The queue is emptied before any entry point runs, so an object destroyed from an onDisable
    // or onDestroy waits for the next flush.
    auto ids = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (ObjectId id : ids) {
        SceneObject* o = find(id);
        if (!o) continue;  // went with a destroyed ancestor
        if (o->activeInHierarchy()) disableSubtree(*o);
        unregisterSubtree(*o);
        // Takes the whole subtree's count off each ancestor: if o holds 2 reporting objects, a
        // parent at 5 drops to 3. It must come before the erase, which frees o.
        for (SceneObject* p = o->parent_; p; p = p->parent_) p->reportingBelow_ -= o->reportingBelow_;
        auto& list = o->parent_ ? o->parent_->children_ : roots_;
        std::erase_if(list, [o](const std::unique_ptr<SceneObject>& p) { return p.get() == o; });
        structureChanged();
    }
}

}  // namespace hw
