#pragma once
// The loaded scene: the tree of scene objects, look-ups, and the lifecycle walks that
// run when objects are built, activated, deactivated and destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/TagIndex.h"

namespace hw {

class Runtime;

class Scene {
public:
    Scene(Runtime& runtime, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Runtime& runtime() const { return runtime_; }
    const std::string& name() const { return name_; }

    /// Creates an object under `parent` (or at the root). No entry point runs: the caller
    /// adds components and then calls activateBuilt().
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    /// Makes room for this many more objects and components (a scene or template about
    /// to be built), so the look-up tables do not grow step by step.
    void reserve(std::size_t objects, std::size_t components);
    /// Switches off a freshly built object before anything under it was activated: no
    /// entry point has run there, so there is nothing to disable.
    void setBuiltInactive(SceneObject& object);
    /// Runs awake and onEnable over a freshly built subtree that is active in the hierarchy.
    void activateBuilt(SceneObject& root);
    /// Runs awake and onEnable over every active root (after a scene is built).
    void activateAll();

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    /// A live object by id, or nullptr when it was destroyed.
    SceneObject* find(ObjectId id) const;
    /// Any object (active or not) by path "A/B/C" (a leading '/' is allowed).
    SceneObject* findByPath(std::string_view path) const;
    /// First active object with this tag, depth-first in scene order.
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    /// First active object with this name, depth-first.
    SceneObject* findByName(std::string_view name) const;
    /// The first component of class `className` in scene order, preferring one on an
    /// active object; nullptr when there is none.
    Component* firstComponentOfClass(std::string_view className) const;

    /// The components of class `info` (exactly that class), on objects active or not and
    /// not destroyed, in scene order: an index read, not a walk of the scene.
    const std::vector<Component*>& componentsOf(const ClassInfo& info) const;
    /// `component` is one of this scene's and its object has not been destroyed (a raw
    /// pointer kept from earlier, such as a button's binding target, may be stale).
    bool holds(const Component* component) const { return live_.count(component) != 0; }

    /// Runs onDisable and onDestroy over the whole scene once (before it is discarded).
    void unload();

    /// Marks for destruction at the end of the frame.
    void destroy(SceneObject& object);
    /// Destroys what was marked (runs onDisable and onDestroy first).
    void flushDestroyed();

    /// Calls `fn(SceneObject&)` for every object depth-first, active or not.
    template <class F> void forEachObject(F&& fn) const {
        for (auto& r : roots_) walk(*r, fn);
    }
    /// Rises whenever objects are created, marked for destruction, destroyed, activated,
    /// deactivated or retagged, or a component is added or enabled: the runtime rebuilds
    /// its per-frame lists then.
    std::uint64_t structureVersion() const { return structureVersion_; }
    /// The last move stamp given out: while it stays, no object of the scene has moved.
    std::uint64_t moveStamp() const { return moveStamp_; }
    void structureChanged() { ++structureVersion_; }

    /// Asks that moves of `object` (its own or an ancestor's: any change of its world
    /// transform) be listed for takeMoved(), so a consumer that keeps copies of standing
    /// objects (the physics world's static colliders) visits only those that moved.
    void reportMoves(SceneObject& object, bool report);
    /// The ids of the reporting objects moved since the last call, each once.
    std::vector<ObjectId> takeMoved();

    // Called by SceneObject and Component.
    void objectActivated(SceneObject& object);
    void objectDeactivated(SceneObject& object);
    void componentEnabled(Component& c);
    void componentDisabled(Component& c);
    void registerObject(SceneObject& o) { byId_[o.id()] = &o; }
    void componentAdded(Component& c);
    /// `o` is about to take tag `next` (its tag() is still the old one).
    void tagChanging(SceneObject& o, std::string_view next);

private:
    friend class SceneObject;  // stamps its moves and queues them in moved_
    template <class F> static void walk(SceneObject& o, F& fn) {
        fn(o);
        for (auto& c : o.children()) walk(*c, fn);
    }
    void enableSubtree(SceneObject& o);
    void disableSubtree(SceneObject& o);
    void unregisterSubtree(SceneObject& o);
    const std::vector<SceneObject*>& tagFinds(std::string_view tag) const;

    Runtime& runtime_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::unordered_map<ObjectId, SceneObject*> byId_;
    TagIndex tags_{roots_};
    std::vector<ObjectId> pendingDestroy_;
    std::vector<ObjectId> moved_;
    std::uint64_t moveStamp_ = 0;  // the last stamp given to a moved object
    // Components by class, each list put in scene order when read after a change.
    struct ClassList {
        std::vector<Component*> components;
        bool sorted = true;
    };
    mutable std::unordered_map<const ClassInfo*, ClassList> byClass_;
    std::unordered_set<const Component*> live_;
    std::uint64_t structureVersion_ = 0;
    // What a look-up by tag found, per tag, kept while the structure version stays: all
    // that changes the answer (creation, activation, a destroy mark, destruction, a new
    // tag) moves it. Several components look up "Player" every frame.
    struct TagFinds {
        std::uint64_t version = ~std::uint64_t{0};
        std::vector<SceneObject*> found;
    };
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    mutable std::unordered_map<std::string, TagFinds, TagHash, std::equal_to<>> tagFinds_;
    bool unloading_ = false;
};

}  // namespace hw
