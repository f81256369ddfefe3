// The physics world on Bullet. Each step it brings Bullet in line with the scene (bodies
// for rigid bodies and their colliders, loose objects for static colliders and triggers,
// raycast vehicles for vehicle controllers), steps it in substeps, writes the moving
// bodies back to their objects, and reports trigger overlaps and first touches as events.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

#include "platform/Scene.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/CompoundPairs.h"
#include "platform/physics/GroundRaycaster.h"
#include "platform/physics/PhysicsObjects.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SceneryIndex.h"
#include "platform/physics/StepWorld.h"
#include "platform/physics/TriggerOverlap.h"
#include "platform/vehicle/Handling.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"

namespace hw {

namespace {

// Substeps of a 0.02 s step. One keeps the 8 t vehicles as steady as three did, at rest
// and flat out over kerbs (VehicleStabilityTest), for a third of the cost.
constexpr int kSubsteps = 1;
constexpr int kTriggerGroup = 1 << 6;
// How far round a static ray that met nothing the scenery is looked at: later rays
// within that room are answered at once (a camera moves a few centimetres a frame).
constexpr btScalar kClearRoom = 1;

// Which pairs Bullet builds at all. Moving bodies (dynamic, and kinematic ones moved by
// game code) meet everything; static colliders and triggers meet only moving bodies:
// static against static and trigger against static or trigger report nothing the game
// reacts to, and a trigger pair with a large ground box costs a box-box test each step.
// Kinematic bodies get their own group (Bullet would file them as static) so they keep
// their trigger contacts. Wheel rays (group DefaultFilter) reach every solid.
struct Filter {
    int group, mask;
};
constexpr int kAll = btBroadphaseProxy::AllFilter;
constexpr int kStatic = btBroadphaseProxy::StaticFilter;
constexpr int kKinematic = btBroadphaseProxy::KinematicFilter;
constexpr Filter kDynamicFilter{btBroadphaseProxy::DefaultFilter, kAll};
constexpr Filter kKinematicFilter{kKinematic, kAll & ~(kStatic | kKinematic)};
constexpr Filter kStaticFilter{kStatic, kAll & ~(kStatic | kKinematic | kTriggerGroup)};
constexpr Filter kTriggerFilter{kTriggerGroup, kAll & ~(kStatic | kTriggerGroup)};
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat fromBt(const btQuaternion& q) { return Quat{q.w(), q.x(), q.y(), q.z()}.normalized(); }
btTransform poseOf(const SceneObject& o) { return btTransform(toBt(o.rotation()), toBt(o.position())); }

Vec3 worldScale(const SceneObject& o) {
    Vec3 s{1, 1, 1};
    for (const SceneObject* p = &o; p; p = p->parent()) s = scale(s, p->localScale());
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

std::unique_ptr<btCollisionShape> makeShape(const Collider& c, const Vec3& s) {
    if (auto* b = dynamic_cast<const BoxCollider*>(&c))
        return std::make_unique<btBoxShape>(toBt(scale(b->size, s) * 0.5f));
    float radial = std::max({s.x, s.y, s.z});
    if (auto* sp = dynamic_cast<const SphereCollider*>(&c))
        return std::make_unique<btSphereShape>(sp->radius * radial);
    auto& cap = static_cast<const CapsuleCollider&>(c);
    float r = cap.radius * radial;
    float axisScale = cap.direction == 0 ? s.x : cap.direction == 2 ? s.z : s.y;
    float straight = std::max(0.0f, cap.height * axisScale - 2 * r);
    if (cap.direction == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
    if (cap.direction == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
    return std::make_unique<btCapsuleShape>(r, straight);
}

// What a collider is made of, as plain numbers in a fixed record: compared every step to
// notice colliders changed by code, so building and comparing it must cost next to
// nothing. A change rebuilds what holds it.
struct ColliderShape {
    ObjectId object = 0;
    int kind = 0;  ///< 1 box, 2 sphere, 3 capsule, 0 none of these
    Vec3 center{}, scale{}, size{};
    float radius = 0, height = 0;
    int direction = 0;
    bool operator==(const ColliderShape&) const = default;
};

ColliderShape describe(const Collider& c, const SceneObject& o, const Vec3& worldScale) {
    ColliderShape d;
    d.object = o.id();
    d.center = c.center;
    d.scale = worldScale;
    if (auto* b = componentAs<BoxCollider>(c)) {
        d.kind = 1;
        d.size = b->size;
    } else if (auto* sp = componentAs<SphereCollider>(c)) {
        d.kind = 2;
        d.radius = sp->radius;
    } else if (auto* cap = componentAs<CapsuleCollider>(c)) {
        d.kind = 3;
        d.radius = cap->radius;
        d.height = cap->height;
        d.direction = cap->direction;
    }
    return d;
}

// Whether `c` is still made as `d` says, `d` having been made by describe() from this
// very collider (so its kind stands) for an object whose scale has not changed since:
// describe(c, o, d.scale) == d, without making the record each step.
bool stillAs(const ColliderShape& d, const Collider& c) {
    if (!(c.center == d.center)) return false;
    switch (d.kind) {
    case 1: return static_cast<const BoxCollider&>(c).size == d.size;
    case 2: return static_cast<const SphereCollider&>(c).radius == d.radius;
    case 3: {
        const auto& cap = static_cast<const CapsuleCollider&>(c);
        return cap.radius == d.radius && cap.height == d.height && cap.direction == d.direction;
    }
    default: return true;
    }
}

struct WheelShape {
    ObjectId object = 0;
    float radius = 0, suspension = 0;
    bool operator==(const WheelShape&) const = default;
};

// What a body is made of: its own settings, its colliders and its wheels.
struct BodyShape {
    float mass = 0;
    bool kinematic = false, vehicle = false;
    std::vector<ColliderShape> solids;
    std::vector<WheelShape> wheels;
    bool operator==(const BodyShape&) const = default;
};

// Who a Bullet object stands for: a loose collider's object, or a body whose compound
// children map to their colliders' objects.
struct Owner {
    ObjectId object = 0;
    bool trigger = false;
    std::vector<ObjectId>* children = nullptr;
    ObjectId colliderObject(int childIndex) const {
        if (children && childIndex >= 0 && childIndex < static_cast<int>(children->size()))
            return (*children)[static_cast<std::size_t>(childIndex)];
        return object;
    }
};

// The dispatcher that answers trigger pairs itself: a trigger needs only whether it is
// overlapped, and by which of a body's colliders, so such a pair gets the exact overlap
// test of each collider against the trigger (no pair algorithm, no contact manifold).
// Every other pair goes Bullet's way.
class Dispatcher final : public btCollisionDispatcher {
public:
    explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
        setNearCallback(&Dispatcher::nearPair);
    }
    std::vector<std::pair<ObjectId, ObjectId>> triggerOverlaps;  ///< this step's, as (smaller, larger)

    // Each step's trigger overlaps are found afresh; a step of no time keeps the last ones.
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override {
        triggerOverlaps.clear();
        btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
    }

private:
    std::vector<int> children_;
    static void nearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        auto* oa = static_cast<const Owner*>(a->getUserPointer());
        auto* ob = static_cast<const Owner*>(b->getUserPointer());
        const bool triggerA = oa && oa->trigger, triggerB = ob && ob->trigger;
        if (!triggerA && !triggerB) {
            btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
            return;
        }
        if (!oa || !ob || !dispatcher.needsCollision(a, b)) return;
        if (triggerB) {  // the trigger first
            std::swap(a, b);
            std::swap(oa, ob);
        }
        static_cast<Dispatcher&>(dispatcher).overlapsOf(*a, *oa, *b, *ob);
    }

    void overlapsOf(const btCollisionObject& trigger, const Owner& triggerOwner, const btCollisionObject& other,
                    const Owner& otherOwner) {
        const btCollisionShape& shape = *trigger.getCollisionShape();
        const btTransform& pose = trigger.getWorldTransform();
        auto note = [&](int child) {
            const ObjectId t = triggerOwner.object, o = otherOwner.colliderObject(child);
            if (t != o) triggerOverlaps.push_back(std::minmax(t, o));
        };
        const btCollisionShape* otherShape = other.getCollisionShape();
        if (!otherShape->isCompound()) {
            if (shapesOverlap(shape, pose, *otherShape, other.getWorldTransform())) note(-1);
            return;
        }
        children_.clear();
        overlappingChildren(static_cast<const btCompoundShape&>(*otherShape), other.getWorldTransform(), shape, pose,
                            children_);
        for (int i : children_) note(i);
    }
};

// A body's settings as last handed to Bullet; handed again only when they change (Bullet
// itself never changes them).
struct BodySettings {
    bool freeze = false, gravity = false;
    float drag = 0, angularDrag = 0;
    bool operator==(const BodySettings&) const = default;
};

struct Body {
    RigidBody* rb = nullptr;
    SceneObject* object = nullptr;  ///< the body's object, as of this step's sync
    BodyShape signature;
    std::vector<const Collider*> madeFrom;  ///< the collider each of signature.solids was described from
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ObjectId> children;
    Owner owner;
    /// The object's transform version Bullet's pose was last taken from or written back at.
    std::uint64_t writtenVersion = ~0ull;
    std::optional<BodySettings> settings;
    Vec3 writtenVelocity{};
    Vec3 writtenAngular{};
    VehicleController* controller = nullptr;
    std::vector<WheelCollider*> wheels;
    std::unique_ptr<GroundRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRaycastVehicle::btVehicleTuning tuning;
    bool seen = false;
};

// A collider with no body of its own. A trigger is a Bullet object of its own; a static
// solid collider is a child of the one compound that holds them all (`child`).
struct Loose {
    ColliderShape signature;
    std::uint64_t scaleVersion = ~0ull;  ///< the transform version `signature.scale` was read at
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  ///< triggers only
    int child = -1;                              ///< static solids: index in the compound
    Owner owner;
    Vec3 center{};
    std::uint64_t placedVersion = ~0ull;  ///< the object's transform version it was placed at
    bool seen = false;
};

// Every static solid collider as a child of one compound object. Bullet walks all of its
// objects several times a step (islands, activation, kinematic state); as one object the
// standing scenery costs that once, however much of it there is. The compound's own tree
// finds the children a body or a wheel ray meets.
struct Statics {
    btCompoundShape shape{true, 0};
    btCollisionObject object;
    std::vector<ObjectId> children;                        // the object of each child
    std::vector<std::pair<ObjectId, std::size_t>> keys;    // its collider, as loose_ keys it
    Owner owner{0, false, &children};
    SceneryIndex index;  // the wheel rays' and bodies' look-up of the children
    bool inWorld = false;
    bool changed = false;
    Statics() {
        object.setCollisionShape(&shape);
        object.setUserPointer(&owner);
        shape.setUserPointer(&index);
    }
};

// A solid collider of a body, with its object's world scale as last read.
struct Solid {
    Collider* collider;
    SceneObject* object;
    std::uint64_t scaleVersion = ~0ull;  ///< the object's transform version `scale` was read at
    Vec3 scale{};
    // The world scale changes only with a move somewhere above: read again only then.
    const Vec3& scaleNow() {
        const std::uint64_t version = object->transformVersion();
        if (version != scaleVersion) {
            scale = worldScale(*object);
            scaleVersion = version;
        }
        return scale;
    }
};

struct Pending {
    SceneObject* object;
    RigidBody* rb;
    VehicleController* vc;
    std::vector<Solid> solids;
    Body* body = nullptr;  ///< its entry in bodies_
};

// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms (4.4 MB,
// written through when made): a third of a headless process's start-up. A transport
// level keeps at most 8 manifolds at once; past the pool Bullet allocates from the heap.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 64;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
    return info;
}

}  // namespace

class BulletPhysicsWorld final : public PhysicsWorld {
public:
    BulletPhysicsWorld()
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity({0, -9.81f, 0});
        // A moving body's broadphase box is kept grown by half its size in the direction it
        // moves, so the broadphase refiles it (and looks for new pairs) every few steps
        // instead of every step. Looser boxes only make some pairs known a little earlier;
        // what the pair tests find is the same.
        broadphase_.setVelocityPrediction(0.5f);
    }
    ~BulletPhysicsWorld() override { clear(); }

    void sceneLoaded(Scene& scene) override {
        use(scene);
        sync(scene);
    }

    void step(Scene& scene, float dt, std::vector<ContactEvent>& out) override {
        use(scene);
        sync(scene);
        float sub = dt / kSubsteps;
        for (int i = 0; i < kSubsteps; ++i) {
            applyDrive(sub);
            world_.stepSimulation(sub, 0);
        }
        writeBack();
        collectContacts(out);
    }

    // The standing scenery is one compound: the exact ray the wheels cast, against it
    // alone (Bullet's general ray test walks the broadphase and iterates towards a box).
    // Where no standing collider comes near (most of a camera's rays round a vehicle on
    // the road) the index answers without a ray.
    std::optional<RayHit> raycastStatic(const Vec3& from, const Vec3& to) const override {
        if (scenery_.empty()) return std::nullopt;
        const btVector3 a = toBt(from), b = toBt(to);
        if (statics_->index.rayClearOfChildren(statics_->object.getWorldTransform(), a, b, kClearRoom))
            return std::nullopt;
        GroundRaycaster ray(scenery_, nullptr, kTriggerGroup);
        btVehicleRaycaster::btVehicleRaycasterResult r;
        auto* hit = static_cast<const btCollisionObject*>(ray.castRay(a, b, r));
        if (!hit) return std::nullopt;
        auto* owner = static_cast<const Owner*>(hit->getUserPointer());
        return RayHit{fromBt(r.m_hitPointInWorld), owner ? owner->object : 0};
    }

    void sceneUnloading(Scene& scene) override {
        if (&scene == scene_) {
            clear();
            scene_ = nullptr;
        }
    }

private:
    void clear() {
        for (auto& [id, b] : bodies_) removeBody(b);
        for (auto& [key, l] : loose_)
            if (l.object) world_.removeCollisionObject(l.object.get());
        if (statics_->inWorld) world_.removeCollisionObject(&statics_->object);
        bodies_.clear();
        loose_.clear();
        statics_ = std::make_unique<Statics>();
        overlaps_.clear();
        touching_.clear();
        objects_.reset();
        pending_.clear();
        triggers_.clear();
        world_.moving.clear();
        rayTargets_.clear();
        scenery_.clear();
    }

    void removeBody(Body& b) {
        if (b.vehicle) world_.removeAction(b.vehicle.get());
        if (b.body) world_.removeRigidBody(b.body.get());
        b.vehicle.reset();
        b.body.reset();
    }

    // --- keeping Bullet in line with the scene -----------------------------------------

    // Bodies and triggers are brought in line every step. Static colliders only when the
    // scene's structure changed (objects or components added, removed, switched on or
    // off) or when their object moved: standing objects cost nothing per step.
    void use(Scene& scene) {
        if (&scene == scene_) return;
        clear();
        scene_ = &scene;
    }

    void sync(Scene& scene) {
        const auto& entries = objects_.of(scene);
        std::vector<ObjectId> moved = scene.takeMoved();
        if (objects_.generation() != gathered_) {
            gathered_ = objects_.generation();
            regather(scene, entries);
        } else {
            for (ObjectId id : moved) placeStatics(id);
        }
        settleStatics();
        for (Pending& p : pending_) syncBody(p);
        for (Trigger& t : triggers_) syncLoose(*t.object, *t.collider, t.index, false, t.loose);
        if (bodiesChanged_) {
            bodiesChanged_ = false;
            world_.moving.clear();
            for (auto& [id, b] : bodies_) world_.moving.push_back(b.body.get());
        }
        // What a wheel ray may hit: the scenery and the bodies (never a trigger).
        rayTargets_.clear();
        scenery_.clear();
        if (statics_->inWorld) scenery_.push_back(&statics_->object);
        rayTargets_ = scenery_;
        rayTargets_.insert(rayTargets_.end(), world_.moving.begin(), world_.moving.end());
    }

    void regather(Scene& scene, const std::vector<PhysicsObjects::Entry>& entries) {
        for (auto& [id, b] : bodies_) b.seen = false;
        for (auto& [k, l] : loose_) l.seen = false;
        pending_.clear();
        triggers_.clear();
        // Where the next static collider's entry is looked for first: the entries come in
        // scene order, which for standing objects is mostly the order of their ids, so the
        // look-up is the next entry of the map, not a walk from its root.
        auto next = loose_.begin();
        for (const PhysicsObjects::Entry& e : entries) {
            if (e.body) pending_.push_back({e.object, e.body, e.vehicle, {}});
            for (auto [c, index] : e.colliders) {
                if (!c->enabled()) continue;
                if (c->isTrigger) {
                    triggers_.push_back({e.object, c, index});
                } else if (e.bodyIndex < 0) {
                    scene.reportMoves(*e.object, true);
                    auto it = loose_.try_emplace(next, std::make_pair(e.object->id(), index));
                    next = std::next(it);
                    syncLoose(*e.object, *c, index, true, &it->second);
                } else {
                    pending_[static_cast<std::size_t>(e.bodyIndex)].solids.push_back({c, e.object});
                }
            }
        }
        // Seen before the bodies are brought in line: a body seen again keeps its state.
        for (auto& p : pending_) {
            p.body = &bodies_[p.object->id()];  // a map's entries stay where they are
            p.body->seen = true;
        }
        for (Trigger& t : triggers_) {
            t.loose = &loose_[{t.object->id(), t.index}];  // a map's entries stay where they are
            t.loose->seen = true;
        }
        for (auto it = bodies_.begin(); it != bodies_.end();) {
            if (it->second.seen) { ++it; continue; }
            removeBody(it->second);
            it = bodies_.erase(it);
            bodiesChanged_ = true;
        }
        for (auto it = loose_.begin(); it != loose_.end();) {
            if (it->second.seen) { ++it; continue; }
            unplace(it->second);
            it = loose_.erase(it);
        }
    }

    // The static colliders of a moved object: their shape and pose read again.
    void placeStatics(ObjectId id) {
        for (auto it = loose_.lower_bound({id, 0}); it != loose_.end() && it->first.first == id; ++it) {
            if (it->second.owner.trigger || !scene_) continue;
            SceneObject* o = scene_->find(id);
            if (!o) continue;
            Collider* c = dynamic_cast<Collider*>(o->components()[it->first.second].get());
            if (c) syncLoose(*o, *c, it->first.second, true);
        }
    }

    // A loose collider in line with its object. A static one whose object has not moved
    // since it was placed is left as it is (`standing`: only its presence is noted).
    void syncLoose(SceneObject& o, Collider& c, std::size_t index, bool standing, Loose* known = nullptr) {
        auto key = std::make_pair(o.id(), index);
        Loose& l = known ? *known : loose_[key];
        l.seen = true;
        const std::uint64_t version = o.transformVersion();
        if (standing && l.shape && l.placedVersion == version) return;
        // Not moved and not changed since it was placed: the common case for a trigger.
        if (l.shape && l.placedVersion == version && l.scaleVersion == version && stillAs(l.signature, c)) return;
        // The world scale changes only with a move somewhere above: read it again only then.
        const Vec3 scaleNow = l.shape && l.scaleVersion == version ? l.signature.scale : worldScale(o);
        l.scaleVersion = version;
        const ColliderShape sig = describe(c, o, scaleNow);
        if (!l.shape || !(l.signature == sig)) {
            unplace(l);
            l.signature = sig;
            l.shape = makeShape(c, scaleNow);
            l.owner = {o.id(), c.isTrigger, nullptr};
            l.center = scale(c.center, scaleNow);
            if (c.isTrigger) {
                l.object = std::make_unique<btCollisionObject>();
                l.object->setCollisionShape(l.shape.get());
                l.object->setUserPointer(&l.owner);
                l.object->setWorldTransform(poseIn(l, o));
                l.object->setCollisionFlags(l.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
                l.object->setActivationState(DISABLE_DEACTIVATION);
                world_.addCollisionObject(l.object.get(), kTriggerFilter.group, kTriggerFilter.mask);
            } else {
                Statics& st = *statics_;
                l.child = st.shape.getNumChildShapes();
                st.shape.addChildShape(poseIn(l, o), l.shape.get());
                st.children.push_back(o.id());
                st.keys.push_back(key);
                st.changed = true;
            }
            l.placedVersion = o.transformVersion();
            return;
        }
        // Loose colliders follow their objects (triggers on moving vehicles included).
        if (l.placedVersion == o.transformVersion()) return;
        l.placedVersion = o.transformVersion();
        if (l.object) {
            l.object->setWorldTransform(poseIn(l, o));
            world_.updateSingleAabb(l.object.get());
        } else {
            statics_->shape.updateChildTransform(l.child, poseIn(l, o), false);
            statics_->changed = true;
        }
    }

    // Where a loose collider stands: its object's pose with the collider's centre.
    btTransform poseIn(const Loose& l, const SceneObject& o) const {
        btTransform t = poseOf(o);
        t.setOrigin(t.getOrigin() + t.getBasis() * toBt(l.center));
        return t;
    }

    // Takes a loose collider out of the world (its shape stays until it is replaced).
    void unplace(Loose& l) {
        if (l.object) world_.removeCollisionObject(l.object.get());
        l.object.reset();
        if (l.child < 0) return;
        // The compound moves its last child into the freed place: so do its lists.
        Statics& st = *statics_;
        const auto i = static_cast<std::size_t>(l.child);
        st.shape.removeChildShapeByIndex(l.child);
        st.children[i] = st.children.back();
        st.keys[i] = st.keys.back();
        st.children.pop_back();
        st.keys.pop_back();
        if (i < st.keys.size()) loose_[st.keys[i]].child = l.child;
        l.child = -1;
        st.changed = true;
    }

    // After the static children changed: the compound's bounds, and whether it is in
    // the world at all (an empty compound has no bounds to file).
    void settleStatics() {
        Statics& st = *statics_;
        if (!st.changed) return;
        st.changed = false;
        const bool any = st.shape.getNumChildShapes() > 0;
        if (any) st.shape.recalculateLocalAabb();
        st.index.rebuild(st.shape);
        if (any && !st.inWorld) {
            world_.addCollisionObject(&st.object, kStaticFilter.group, kStaticFilter.mask);
            st.inWorld = true;
        } else if (!any && st.inWorld) {
            world_.removeCollisionObject(&st.object);
            st.inWorld = false;
        } else if (any) {
            world_.updateSingleAabb(&st.object);
        }
    }

    void syncBody(Pending& p) {
        SceneObject& o = *p.object;
        RigidBody* rb = p.rb;
        VehicleController* vc = p.vc && p.vc->enabled() ? p.vc : nullptr;
        std::vector<WheelCollider*>& wheels = wheelScratch_;  // reused: no allocation per body and step
        wheels.clear();
        if (vc)
            for (WheelCollider* w : vc->wheels)
                if (w && w->enabled() && w->object().activeInHierarchy()) wheels.push_back(w);

        Body& b = p.body ? *p.body : bodies_[o.id()];
        b.seen = true;
        b.rb = rb;
        b.object = &o;
        if (!b.body || !madeAs(b, p, *rb, vc, wheels)) {
            BodyShape& sig = bodyScratch_;  // reused: no allocation per body and step
            sig.mass = rb->mass;
            sig.kinematic = rb->isKinematic;
            sig.vehicle = vc != nullptr;
            sig.solids.clear();
            for (Solid& so : p.solids) sig.solids.push_back(describe(*so.collider, *so.object, so.scaleNow()));
            sig.wheels.clear();
            for (WheelCollider* w : wheels) sig.wheels.push_back({w->object().id(), w->radius, w->suspensionDistance});
            b.madeFrom.clear();
            for (const Solid& so : p.solids) b.madeFrom.push_back(so.collider);
            if (!b.body || !(b.signature == sig)) {
                bodiesChanged_ = true;
                Vec3 keepVelocity = b.body ? fromBt(b.body->getLinearVelocity()) : rb->velocity;
                removeBody(b);
                b.signature = sig;
                build(b, o, p, vc, wheels);
                b.body->setLinearVelocity(toBt(keepVelocity));
                b.writtenVelocity = keepVelocity;
                rb->velocity = keepVelocity;
                b.writtenVersion = ~0ull;
                b.settings.reset();
            }
        }
        btRigidBody& body = *b.body;
        // Bullet moves only dynamic bodies: a kinematic one keeps the pose it was given
        // until its object moves again.
        if (const std::uint64_t version = o.transformVersion(); version != b.writtenVersion) {
            const btTransform pose = poseOf(o);
            body.setWorldTransform(pose);
            body.getMotionState() ? body.getMotionState()->setWorldTransform(pose) : void();
            body.setInterpolationWorldTransform(pose);
            if (!rb->isKinematic) body.activate(true);
            if (rb->isKinematic) b.writtenVersion = version;
        }
        if (rb->isKinematic) {
            body.setLinearVelocity({0, 0, 0});
            body.setAngularVelocity({0, 0, 0});
        } else {
            if (!(rb->velocity == b.writtenVelocity)) {
                body.setLinearVelocity(toBt(rb->velocity));
                body.activate(true);
            }
            if (!(rb->angularVelocity == b.writtenAngular)) {
                body.setAngularVelocity(toBt(rb->angularVelocity * kDegToRad));
                body.activate(true);
            }
            const BodySettings now{rb->freezeAll, rb->useGravity, rb->drag, rb->angularDrag};
            const bool settle = !b.settings || !(*b.settings == now);
            if (settle) {
                float f = rb->freezeAll ? 0.0f : 1.0f;
                body.setLinearFactor({f, f, f});
                body.setAngularFactor({f, f, f});
            }
            if (rb->freezeAll) {
                body.setLinearVelocity({0, 0, 0});
                body.setAngularVelocity({0, 0, 0});
            }
            if (settle) {
                body.setGravity(rb->useGravity ? world_.getGravity() : btVector3(0, 0, 0));
                body.setDamping(rb->drag, rb->angularDrag);
                b.settings = now;
            }
        }
        b.controller = vc;
    }

    // Whether the body is still made as its record says (settings, colliders, wheels):
    // what describing it again would give, found without making the record each step.
    static bool madeAs(const Body& b, Pending& p, const RigidBody& rb, const VehicleController* vc,
                       const std::vector<WheelCollider*>& wheels) {
        const BodyShape& s = b.signature;
        if (!(s.mass == rb.mass) || s.kinematic != rb.isKinematic || s.vehicle != (vc != nullptr)) return false;
        if (s.solids.size() != p.solids.size() || b.madeFrom.size() != p.solids.size() || s.wheels.size() != wheels.size())
            return false;
        for (std::size_t i = 0; i < p.solids.size(); ++i) {
            Solid& so = p.solids[i];
            const ColliderShape& d = s.solids[i];
            if (b.madeFrom[i] != so.collider || d.object != so.object->id() || !(so.scaleNow() == d.scale) ||
                !stillAs(d, *so.collider))
                return false;
        }
        for (std::size_t i = 0; i < wheels.size(); ++i)
            if (!(s.wheels[i] == WheelShape{wheels[i]->object().id(), wheels[i]->radius, wheels[i]->suspensionDistance}))
                return false;
        return true;
    }

    void build(Body& b, SceneObject& o, Pending& p, VehicleController* vc, const std::vector<WheelCollider*>& wheels) {
        RigidBody* rb = b.rb;
        b.shapes.clear();
        b.children.clear();
        b.compound = std::make_unique<btCompoundShape>();
        btTransform inv = poseOf(o).inverse();
        for (Solid& so : p.solids) {
            const Vec3& s = so.scaleNow();
            b.shapes.push_back(makeShape(*so.collider, s));
            btTransform local = inv * poseOf(*so.object);
            local.setOrigin(local.getOrigin() + local.getBasis() * toBt(scale(so.collider->center, s)));
            b.compound->addChildShape(local, b.shapes.back().get());
            b.children.push_back(so.object->id());
        }
        if (p.solids.empty()) {  // a body with no collider still moves: a small sphere
            b.shapes.push_back(std::make_unique<btSphereShape>(0.05f));
            b.compound->addChildShape(btTransform::getIdentity(), b.shapes.back().get());
            b.children.push_back(o.id());
        }
        float mass = rb->isKinematic ? 0.0f : std::max(0.001f, rb->mass);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) b.compound->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
        info.m_startWorldTransform = poseOf(o);
        info.m_friction = 0.8f;
        b.body = std::make_unique<btRigidBody>(info);
        b.owner = {o.id(), false, &b.children};
        b.body->setUserPointer(&b.owner);
        if (rb->isKinematic) {
            b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b.body->setActivationState(DISABLE_DEACTIVATION);
        }
        const Filter& filter = rb->isKinematic ? kKinematicFilter : kDynamicFilter;
        world_.addRigidBody(b.body.get(), filter.group, filter.mask);
        b.wheels.clear();
        if (vc && !rb->isKinematic) {
            b.body->setActivationState(DISABLE_DEACTIVATION);
            b.tuning = {};
            const Handling* h = vc->handling();
            b.tuning.m_suspensionStiffness = h ? h->suspensionStiffness : 30.0f;
            b.tuning.m_suspensionCompression = h ? h->suspensionCompression : 4.4f;
            b.tuning.m_suspensionDamping = h ? h->suspensionDamping : 4.3f;
            b.tuning.m_frictionSlip = 2.5f;
            b.tuning.m_maxSuspensionForce = mass * 9.81f * 4.0f;
            b.tuning.m_maxSuspensionTravelCm = 50.0f;
            b.raycaster = std::make_unique<GroundRaycaster>(rayTargets_, b.body.get(), kTriggerGroup);
            b.vehicle = std::make_unique<btRaycastVehicle>(b.tuning, b.body.get(), b.raycaster.get());
            b.vehicle->setCoordinateSystem(0, 1, 2);
            for (WheelCollider* w : wheels) {
                btTransform local = inv * poseOf(w->object());
                auto& info2 = b.vehicle->addWheel(local.getOrigin(), {0, -1, 0}, {-1, 0, 0}, w->suspensionDistance,
                                                  w->radius, b.tuning, w->steers);
                info2.m_rollInfluence = h ? h->rollInfluence : 0.1f;
                b.wheels.push_back(w);
            }
            world_.addAction(b.vehicle.get());
        }
    }

    void applyDrive(float dt) {
        for (auto& [id, b] : bodies_) {
            if (b.rb && !b.rb->isKinematic && !(b.rb->pendingForce == Vec3{})) {
                b.body->applyCentralForce(toBt(b.rb->pendingForce));
                b.body->activate(true);
            }
            if (!b.vehicle || !b.controller) continue;
            // The vehicle controller has worked out each wheel; Bullet's brake is an
            // impulse per step, so the brake force becomes one for this substep.
            for (int i = 0; i < static_cast<int>(b.wheels.size()); ++i) {
                const WheelCollider* w = b.wheels[static_cast<std::size_t>(i)];
                b.vehicle->applyEngineForce(w->motorForce, i);
                b.vehicle->setBrake(w->brakeForce * dt, i);
                b.vehicle->setSteeringValue(w->steerAngle * kDegToRad, i);
                b.vehicle->getWheelInfo(i).m_frictionSlip = w->frictionSlip;
            }
        }
    }

    void writeBack() {
        for (auto& [id, b] : bodies_) {
            SceneObject* o = b.object;  // every listed body was brought in line this step
            if (!o || !b.body) continue;
            RigidBody* rb = b.rb;
            if (!rb->isKinematic) {
                b.body->clearForces();
                const btTransform& t = b.body->getWorldTransform();
                o->setPose(fromBt(t.getOrigin()), fromBt(t.getRotation()));
                b.writtenVersion = o->transformVersion();
                rb->velocity = fromBt(b.body->getLinearVelocity());
                b.writtenVelocity = rb->velocity;
                rb->angularVelocity = fromBt(b.body->getAngularVelocity()) * (1.0f / kDegToRad);
                b.writtenAngular = rb->angularVelocity;
            }
            rb->pendingForce = {};
            if (b.controller) b.controller->setForwardSpeed(b.vehicle ? dot(rb->velocity, o->forward()) : 0.0f);
            if (b.vehicle)
                for (int i = 0; i < static_cast<int>(b.wheels.size()); ++i) {
                    const btWheelInfo& wi = b.vehicle->getWheelInfo(i);
                    b.wheels[static_cast<std::size_t>(i)]->grounded = wi.m_raycastInfo.m_isInContact;
                    b.wheels[static_cast<std::size_t>(i)]->spin = wi.m_rotation / kDegToRad;
                }
        }
    }

    // --- contacts --------------------------------------------------------------------------

    void collectContacts(std::vector<ContactEvent>& out) {
        // This step's pairs, sorted and without repeats (kept from step to step: no
        // allocation once they have grown).
        std::vector<std::pair<ObjectId, ObjectId>>& overlaps = overlapsNow_;
        std::vector<std::pair<ObjectId, ObjectId>>& touching = touchingNow_;
        overlaps.clear();
        touching.clear();
        auto settle = [](std::vector<std::pair<ObjectId, ObjectId>>& v) {
            std::sort(v.begin(), v.end());
            v.erase(std::unique(v.begin(), v.end()), v.end());
        };
        auto holds = [](const std::vector<std::pair<ObjectId, ObjectId>>& v, const std::pair<ObjectId, ObjectId>& p) {
            return std::binary_search(v.begin(), v.end(), p);
        };
        int n = dispatcher_.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
            auto* oa = static_cast<const Owner*>(m->getBody0()->getUserPointer());
            auto* ob = static_cast<const Owner*>(m->getBody1()->getUserPointer());
            if (!oa || !ob) continue;
            for (int k = 0; k < m->getNumContacts(); ++k) {
                const btManifoldPoint& pt = m->getContactPoint(k);
                if (pt.getDistance() > kTouchGap) continue;
                ObjectId a = oa->colliderObject(pt.m_index0), b = ob->colliderObject(pt.m_index1);
                if (a == b) continue;
                auto key = std::minmax(a, b);
                touching.push_back({key.first, key.second});
            }
        }
        settle(touching);
        overlaps.assign(dispatcher_.triggerOverlaps.begin(), dispatcher_.triggerOverlaps.end());
        settle(overlaps);
        for (auto& p : overlaps)
            out.push_back({holds(overlaps_, p) ? ContactKind::Stay : ContactKind::Enter, p.first, p.second});
        for (auto& p : overlaps_)
            if (!holds(overlaps, p)) out.push_back({ContactKind::Exit, p.first, p.second});
        // A resting body can lose its contact points for a step or two while it settles;
        // a pair counts as touching until it has been apart for kApartSteps steps, so a
        // landing is one collision, not several.
        for (auto& p : touching) {
            if (!touching_.count(p)) out.push_back({ContactKind::Collide, p.first, p.second});
            touching_[p] = 0;
        }
        for (auto it = touching_.begin(); it != touching_.end();) {
            if (!holds(touching, it->first) && ++it->second > kApartSteps)
                it = touching_.erase(it);
            else
                ++it;
        }
        overlaps_.swap(overlaps);
    }

    CollisionConfiguration config_{poolSizes()};
    Dispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    StepWorld world_;
    Scene* scene_ = nullptr;
    PhysicsObjects objects_;
    std::uint64_t gathered_ = ~0ull;  // the generation of objects_ the lists below were made from
    std::vector<Pending> pending_;    // the bodies with their solid colliders
    struct Trigger {
        SceneObject* object;
        Collider* collider;
        std::size_t index;
        Loose* loose = nullptr;  ///< its entry in loose_
    };
    std::vector<Trigger> triggers_;
    bool bodiesChanged_ = false;
    BodyShape bodyScratch_;
    std::vector<WheelCollider*> wheelScratch_;
    std::vector<btCollisionObject*> rayTargets_;  // what the wheel rays look at
    std::vector<btCollisionObject*> scenery_;     // what the camera's wall ray looks at
    // Keyed by object id (and component index): iteration in a fixed order every run.
    std::map<ObjectId, Body> bodies_;
    std::map<std::pair<ObjectId, std::size_t>, Loose> loose_;
    std::unique_ptr<Statics> statics_ = std::make_unique<Statics>();
    static constexpr int kApartSteps = 5;
    std::vector<std::pair<ObjectId, ObjectId>> overlaps_;  // the last step's, sorted
    std::vector<std::pair<ObjectId, ObjectId>> overlapsNow_, touchingNow_;
    std::map<std::pair<ObjectId, ObjectId>, int> touching_;  // pair -> steps apart
};

std::unique_ptr<PhysicsWorld> makeDefaultPhysicsWorld() { return std::make_unique<BulletPhysicsWorld>(); }

}  // namespace hw
