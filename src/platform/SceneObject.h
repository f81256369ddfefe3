#pragma once
// A scene object: name, tag, active flag, transform, parent and children, components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace hw {

class Scene;
struct ClassInfo;

/// Stable identity of a scene object; a waiting sequence or delayed call holds one and
/// checks it is still alive after each wait (never a raw pointer that may dangle).
using ObjectId = std::uint64_t;

class SceneObject {
public:
    SceneObject(Scene& scene, ObjectId id, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    ObjectId id() const { return id_; }
    Scene& scene() const { return scene_; }
    Runtime& runtime() const;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    /// Retags the object (look-ups by tag see the new tag at once).
    void setTag(std::string tag);
    /// Path from the scene root, "Canvas/PauseDialog".
    std::string path() const;

    /// The object's own flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active: only then it is simulated and called.
    bool activeInHierarchy() const {
        return activeVersion_ == *structureVersion_ ? activeInHierarchy_ : refreshActive();
    }
    /// Activating runs awake (first time) and onEnable on the subtree that becomes active;
    /// deactivating runs onDisable and stops the subtree's timed sequences.
    void setActive(bool active);
    bool markedForDestruction() const { return destroyPending_; }

    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    /// The direct child named `name`, or nullptr.
    SceneObject* child(std::string_view name) const;
    /// A descendant by relative path "A/B/C", or nullptr.
    SceneObject* descendant(std::string_view path) const;
    bool isDescendantOf(const SceneObject& other) const;

    // --- transform (local values relative to the parent; world values derived) ---
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) { localPosition_ = p; touchMoved(); }
    void setLocalRotation(const Quat& r) { localRotation_ = r.normalized(); touchTurned(); }
    void setLocalScale(const Vec3& s) { localScale_ = s; touch(); }
    Vec3 position() const;
    Quat rotation() const;
    void setPosition(const Vec3& world);
    void setRotation(const Quat& world);
    /// Both at once: the children learn of one move, not two.
    void setPose(const Vec3& world, const Quat& rotation);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vec3& degrees) { setRotation(Quat::euler(degrees)); }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    /// Turns the object about its own axes by Euler degrees (z, then x, then y).
    void rotateLocal(const Vec3& degrees) { turnLocal(Quat::euler(degrees)); }
    /// The same by a turn already worked out.
    void turnLocal(const Quat& turn) { setLocalRotation(localRotation_ * turn); }
    /// Turns the object so its forward axis points at `worldPoint`, world up as up. A point
    /// at the object's own position gives no direction: the rotation stays.
    void lookAt(const Vec3& worldPoint);
    /// Local point to world, scale included.
    Vec3 transformPoint(const Vec3& local) const;
    /// The product of the local scales up the tree, each axis as a magnitude.
    Vec3 worldScale() const;
    /// Rises whenever this object's transform or an ancestor's is set (physics syncs
    /// bodies from it): the latest move stamp on the way to the root.
    std::uint64_t transformVersion() const {
        std::uint64_t v = moveStamp_;
        for (const SceneObject* p = parent_; p; p = p->parent_) v = p->moveStamp_ > v ? p->moveStamp_ : v;
        return v;
    }

    // --- components ----------------------------------------------------------------
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Creates a component of a registered class (no entry point runs yet).
    Component& addComponent(const ClassInfo& info);
    template <class T> T& add();
    template <class T> T* get() const;
    template <class T> T* getInChildren() const;  ///< this object first, then depth-first
    template <class T> std::vector<T*> getAll() const;
    Component* getByClass(std::string_view className) const;

private:
    friend class Scene;
    void touch();
    // touch() for a change of the rotation only (touchTurned) or the position only
    // (touchMoved). A turn leaves the object's own world position as it was (it depends
    // only on its local position and its ancestors), and a move its world rotation: a
    // value derived before and still current stays current, as walkers, runners and
    // wheels turn every frame and are asked where they are in the next. A kept value is
    // current only if it is at least as new as the object's own last move
    // (transformVersion() is never older): that quick test spares the walk up the
    // parents for objects that are never asked.
    void touchTurned() { touchKeeping(positionVersion_); }
    void touchMoved() { touchKeeping(rotationVersion_); }
    // touch(), with the value kept at `version` (positionVersion_ or rotationVersion_)
    // still current afterwards if it was before.
    void touchKeeping(std::uint64_t& version) {
        const bool kept = parent_ && version != ~0ull && version >= moveStamp_ && version == transformVersion();
        touch();
        if (kept) version = moveStamp_;  // the newest stamp: the version from now on
    }
    // Queues the moves of the objects in this subtree that report them.
    void queueReportedMoves();
    // The local position or rotation that puts this object at a world one (no touch).
    void placeAt(const Vec3& world);
    void turnTo(const Quat& world);
    // activeInHierarchy() worked out again and kept at the scene's structure version.
    bool refreshActive() const;

    Scene& scene_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool reportMoves_ = false;   // Scene::reportMoves: a move is queued in the scene's list
    bool moveReported_ = false;  // queued since the list was last taken
    std::size_t reportingBelow_ = 0;  // objects in this subtree (itself too) that report moves
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    // The scene's move stamp when this object's own transform was last set. A move
    // stamps only the object moved; its descendants see it through transformVersion(),
    // so moving a vehicle does not walk every wheel, bone and marker under it.
    std::uint64_t moveStamp_ = 0;
    // World position and rotation as last derived, for the transformVersion they hold.
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable std::uint64_t positionVersion_ = ~0ull;
    mutable std::uint64_t rotationVersion_ = ~0ull;
    // activeInHierarchy() as worked out at the scene's structure version activeVersion_.
    // The scene's version is read through a pointer so the kept answer is checked inline
    // (the runtime asks it for every component at every entry point).
    const std::uint64_t* structureVersion_;
    mutable std::uint64_t activeVersion_ = ~0ull;
    mutable bool activeInHierarchy_ = false;
};

}  // namespace hw

#include "platform/ComponentCast.h"
#include "platform/Registry.h"

namespace hw {

template <class T> T* SceneObject::get() const {
    for (auto& c : components_)
        if (T* t = componentAs<T>(*c)) return t;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::getAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (T* t = componentAs<T>(*c)) out.push_back(t);
    return out;
}

template <class T> T& SceneObject::add() {
    const ClassInfo* info = Registry::instance().find(typeid(T));
    return static_cast<T&>(addComponent(*info));
}

inline bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

template <class T> T* SceneObject::getInChildren() const {
    if (auto* t = get<T>()) return t;
    for (auto& ch : children_)
        if (auto* t = ch->getInChildren<T>()) return t;
    return nullptr;
}

}  // namespace hw
