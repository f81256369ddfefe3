/*
 * Implements one node of the scene tree: its tag and active state, name look-ups, its transform
 * and its components. Position and rotation are stored relative to the parent; world values are
 * worked out through the ancestors and cached by version. Setters convert a world value to a local
 * one and then stamp the move. Changes that affect look-ups or lifecycle go through the owning
 * Scene, which runs the walks and keeps the indexes.
 */
#include "platform/SceneObject.h"

#include <cmath>

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"

namespace hw {

// Keeps a pointer to the scene's own version counter, so the scene must stay at its address for as
// long as the object lives.
SceneObject::SceneObject(Scene& scene, ObjectId id, std::string name)
    : scene_(scene), id_(id), name_(std::move(name)), structureVersion_(&scene.structureVersion_) {}

SceneObject::~SceneObject() = default;

Runtime& SceneObject::runtime() const { return scene_.runtime(); }

void SceneObject::setTag(std::string tag) {
    if (tag == tag_) return;
    // Must come before the assignment: the scene takes the object out of the index under tag(),
    // which has to be the old one still.
    scene_.tagChanging(*this, tag);
    tag_ = std::move(tag);
}

// Gives "A/B/C" with no leading slash, the form Scene::findByPath reads.
std::string SceneObject::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

bool SceneObject::refreshActive() const {
    // Every change that can turn it (an object on or off under an active parent, created
    // or destroyed) moves the structure version; a flag set under an inactive parent
    // changes nothing below it. So the answer holds while the version does.
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy());
    activeVersion_ = scene_.structureVersion();
    return activeInHierarchy_;
}

void SceneObject::setActive(bool active) {
    if (active == activeSelf_) return;
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    // Under an inactive parent the effective state stays off, so just the flag is stored and no
    // entry point runs.
    if (!parentActive) return;
    if (active)
        scene_.objectActivated(*this);
    else
        scene_.objectDeactivated(*this);
}

SceneObject* SceneObject::child(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// An empty path gives this object. Each step takes the first child of that name and does not go
// back to try a namesake.
SceneObject* SceneObject::descendant(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        at = at->child(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

bool SceneObject::isDescendantOf(const SceneObject& other) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

// A root's local position is its world position, so it needs no cache.
Vec3 SceneObject::position() const {
    if (!parent_) return localPosition_;
    // Kept until this object or an ancestor moves (either raises transformVersion).
    const std::uint64_t version = transformVersion();
    if (positionVersion_ != version) {
        worldPosition_ = parent_->transformPoint(localPosition_);
        positionVersion_ = version;
    }
    return worldPosition_;
}

Quat SceneObject::rotation() const {
    if (!parent_) return localRotation_;
    const std::uint64_t version = transformVersion();
    if (rotationVersion_ != version) {
        // Normalised at each level so that rounding errors do not build up down the tree.
        worldRotation_ = (parent_->rotation() * localRotation_).normalized();
        rotationVersion_ = version;
    }
    return worldRotation_;
}

Vec3 SceneObject::transformPoint(const Vec3& local) const {
    // Scale, then rotate, then move; the ancestors compose the same way.
    Vec3 inParent = localPosition_ + localRotation_ * scale(local, localScale_);
    return parent_ ? parent_->transformPoint(inParent) : inParent;
}

Vec3 SceneObject::worldScale() const {
    Vec3 s{1, 1, 1};
    for (const SceneObject* p = this; p; p = p->parent_) s = scale(s, p->localScale_);
    // Signs are dropped, so a mirrored -2 under a 3 gives 6. placeAt needs the sign and multiplies
    // the scales itself.
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

void SceneObject::setPosition(const Vec3& world) {
    placeAt(world);
    touchMoved();
}

void SceneObject::setRotation(const Quat& world) {
    turnTo(world);
    touchTurned();
}

// Both steps read the parent's pose alone, so their order is free, and the move is stamped once.
void SceneObject::setPose(const Vec3& world, const Quat& rotation) {
    placeAt(world);
    turnTo(rotation);
    touch();
}

void SceneObject::placeAt(const Vec3& world) {
    if (!parent_) {
        localPosition_ = world;
    } else {
        // Inverse of parent->transformPoint.
        Vec3 rel = world - parent_->position();
        Vec3 local = parent_->rotation().inverse() * rel;
        Vec3 s{1, 1, 1};
        for (const SceneObject* o = parent_; o; o = o->parent_) s = scale(s, o->localScale_);
        // With an unrotated parent at x = 10 and scale 2, world x = 14 gives 4 / 2 = 2. An axis
        // scaled to zero has no inverse and is set to 0.
        localPosition_ = {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0,
                          s.z != 0 ? local.z / s.z : 0};
    }
}

void SceneObject::turnTo(const Quat& world) {
    if (!parent_)
        localRotation_ = world.normalized();
    else
        localRotation_ = (parent_->rotation().inverse() * world).normalized();
}

void SceneObject::lookAt(const Vec3& worldPoint) {
    Vec3 dir = worldPoint - position();
    // The length is squared, so a point nearer than about 1e-6 gives no usable direction and the
    // rotation stays.
    if (dot(dir, dir) < 1e-12f) return;
    setRotation(Quat::lookRotation(dir));
}

// Takes the next scene-wide stamp. Descendants are not stamped; they are visited just to queue
// those that report moves.
void SceneObject::touch() {
    moveStamp_ = ++scene_.moveStamp_;
    if (reportingBelow_ != 0) queueReportedMoves();
}

void SceneObject::queueReportedMoves() {
    // The flag keeps an object to one entry until takeMoved() clears it, however often it moves.
    if (reportMoves_ && !moveReported_) {
        moveReported_ = true;
        scene_.moved_.push_back(id_);
    }
    for (auto& c : children_)
        if (c->reportingBelow_ != 0) c->queueReportedMoves();
}

Component& SceneObject::addComponent(const ClassInfo& info) {
    auto c = info.create();
    // Owner and class must be set before componentAdded, which files the component by both. No
    // entry point runs here.
    c->object_ = this;
    c->info_ = &info;
    components_.push_back(std::move(c));
    scene_.structureChanged();
    scene_.componentAdded(*components_.back());
    return *components_.back();
}

Component* SceneObject::getByClass(std::string_view className) const {
    for (auto& c : components_)
        if (c->info_->name == className) return c.get();
    return nullptr;
}

}  // namespace hw
