/*
 * Runs a scene's rigid-body simulation on Bullet, turns its contact manifolds into enter, stay and
 * exit callbacks, and answers ray, sphere and overlap queries. FixedStep drives it: waiting
 * colliders join, poses sync in, Bullet steps and calls back into RunPreStep for drag, listeners
 * and wheels, then poses sync out and GatherContacts compares this step's contacts with the last
 * step's. Bullet objects lead back to engine objects through their user index, 1 for a standalone
 * collider and 2 for a body. Standalone colliders wait in a pending list that the step and the
 * world queries flush first.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsStepListener.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

namespace dg {

namespace {

// Decides which broadphase pairs may form. Installing such a callback replaces Bullet's own group
// and mask test, so that test is repeated first; without it static colliders would pair with each
// other.
struct LayerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return PhysicsWorld::LayersCollide(a, b);
    }
};

// A body answers with its own object's layer, even for child colliders on objects with another
// layer. An object with no known user index counts as layer 0.
int LayerOf(const btCollisionObject* o) {
    if (o->getUserIndex() == 1)
        return static_cast<const Collider*>(o->getUserPointer())->gameObject().layer();
    if (o->getUserIndex() == 2)
        return static_cast<const RigidBody*>(o->getUserPointer())->gameObject().layer();
    return 0;
}

// The flag belongs to the whole Bullet object, so a body is a trigger or solid as one.
bool IsTrigger(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// What a query may hit: its layer mask, triggers or not, never the asking body or its own parts.
bool QueryAccepts(const btCollisionObject* o, uint32_t mask, QueryTriggers triggers,
                  const RigidBody* ignore) {
    if (triggers == QueryTriggers::Ignore && IsTrigger(o)) return false;
    const int layer = LayerOf(o);
    // Mask 5 accepts layers 0 and 2 and rejects layer 1. A layer outside 0 to 31 skips the test,
    // since the shift would be undefined, and is accepted.
    if (layer >= 0 && layer < 32 && !((mask >> layer) & 1u)) return false;
    if (ignore && PhysicsWorld::BodyOf(o) == ignore) return false;
    return true;
}

// Closest-hit ray that filters through QueryAccepts instead of Bullet's groups and also remembers
// which part of the shape was hit.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, uint32_t m, QueryTriggers t, const RigidBody* i)
        : ClosestRayResultCallback(from, to), mask(m), triggers(t), ignore(i) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers,
                            ignore);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Must run before the base call, which lowers m_closestHitFraction to this hit and would
        // make the comparison fail. For a mesh the stored index is the triangle; for a compound
        // shape Bullet puts the child index in the same field. A hit without shape info gives -1.
        if (r.m_hitFraction < m_closestHitFraction)
            part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    uint32_t mask;
    QueryTriggers triggers;
    const RigidBody* ignore;
    int part = -1;
};

// The same filter and part tracking for a swept shape.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, uint32_t m, QueryTriggers t, const RigidBody* i)
        : ClosestConvexResultCallback(from, to), mask(m), triggers(t), ignore(i) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers,
                            ignore);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // As with the ray, the part is taken before the base call updates the closest fraction.
        if (r.m_hitFraction < m_closestHitFraction)
            part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    uint32_t mask;
    QueryTriggers triggers;
    const RigidBody* ignore;
    int part = -1;
};

// Collects the colliders touching a probe shape, each one once however many contact points it
// reports.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(std::vector<Collider*>& o, uint32_t m, QueryTriggers t) : out(o), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers,
                            nullptr);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper* other, int, int index1) override {
        // Bullet also reports points that are close but still apart; a positive distance is such a
        // gap and doesn't count as overlap.
        if (cp.getDistance() > 0.0f) return 0;
        Collider* c = PhysicsWorld::ColliderOf(other->getCollisionObject(), index1);
        if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        return 0;
    }
    std::vector<Collider*>& out;
    uint32_t mask;
    QueryTriggers triggers;
};

// The material a contact sees on one side: a standalone collider's own, or the child collider of a body.
const PhysicMaterial* ContactMaterial(const btCollisionObjectWrapper* w, int index) {
    const btCollisionObject* o = w->getCollisionObject();
    if (o->getUserIndex() == 1) return &static_cast<const Collider*>(o->getUserPointer())->material;
    if (o->getUserIndex() == 2) {
        const auto& parts = static_cast<const RigidBody*>(o->getUserPointer())->colliders();
        // A body's contact index picks the child collider, so each part keeps its own material.
        if (index >= 0 && static_cast<size_t>(index) < parts.size())
            return &parts[static_cast<size_t>(index)]->material;
        // With an index that names no child, a single collider is still the clear answer; with
        // several there is none, and null is returned.
        if (parts.size() == 1) return &parts[0]->material;
    }
    return nullptr;
}

// Contacts mix the two colliders' own materials (a body's child colliders each keep theirs): friction by
// product, bounce by the larger, so a slippery, springy car body glances off a hard, dead wall.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                      const btCollisionObjectWrapper* b, int, int indexB) {
    const PhysicMaterial* ma = ContactMaterial(a, indexA);
    const PhysicMaterial* mb = ContactMaterial(b, indexB);
    // With a side that has no material, Bullet's own combined values stay in place.
    if (!ma || !mb) return false;
    // Two default materials give 0.6 × 0.6 = 0.36. Only the dynamic friction takes part;
    // staticFriction isn't read here.
    cp.m_combinedFriction = std::clamp(ma->dynamicFriction * mb->dynamicFriction, 0.0f, 10.0f);
    cp.m_combinedRestitution = std::max(ma->bounciness, mb->bounciness);
    return true;
}

// The index fills the high 32 bits, so ids sort by index and then by generation: index 2,
// generation 1 gives 0x200000001. Contact order therefore doesn't depend on pointer addresses.
uint64_t Pack(ObjectId id) {
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

}  // namespace

// The Bullet parts are created in order of dependence, because the dispatcher and the world keep
// raw pointers to the earlier ones and own none of them.
PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    filter_ = std::make_unique<LayerFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(bt::V(gravity_));
    // The final true asks for the callback before the tick's work instead of after it, so forces
    // added in RunPreStep count in the same step. The this pointer comes back as the world's user
    // info.
    world_->setInternalTickCallback(&PhysicsWorld::PreTick, this, true);
    world_->getSolverInfo().m_numIterations = 10;
    world_->getDispatchInfo().m_useContinuous = true;
    // This hook is global to Bullet, so each world sets the same function. Bullet calls it just
    // for pairs in which at least one object carries CF_CUSTOM_MATERIAL_CALLBACK.
    gContactAddedCallback = &CombineMaterials;
}

// Bodies and colliders can outlive the world, so their back pointers are cleared. Each Bullet
// object leaves the world before DropStandalone lets go of it.
PhysicsWorld::~PhysicsWorld() {
    for (RigidBody* b : bodies_) {
        world_->removeRigidBody(b->bullet());
        b->inWorld_ = false;
        b->world_ = nullptr;
    }
    for (Collider* c : standalone_) {
        if (c->standaloneObject()) world_->removeCollisionObject(c->standaloneObject());
        c->DropStandalone();
        c->world_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Active() {
    return Engine::Current().activeScene().System<PhysicsWorld>();
}

void PhysicsWorld::Unloading() {}

void PhysicsWorld::SetGravity(const Vec3& g) {
    gravity_ = g;
    world_->setGravity(bt::V(g));
    for (RigidBody* b : bodies_)
        if (b->useGravity) b->bullet()->activate(true);
}

// There is no duplicate check here, unlike in AddStandalone: the caller must not add a body that
// is already listed.
void PhysicsWorld::AddBody(RigidBody* body) {
    bodies_.push_back(body);
    world_->addRigidBody(body->bullet());
}

void PhysicsWorld::RemoveBody(RigidBody* body) {
    auto it = std::find(bodies_.begin(), bodies_.end(), body);
    if (it == bodies_.end()) return;
    bodies_.erase(it);
    world_->removeRigidBody(body->bullet());
}

// Only queues the collider; its Bullet object is made in FlushPending, at the next step or world
// query. Adding one that is queued or already present does nothing.
void PhysicsWorld::AddStandalone(Collider* c) {
    if (std::find(standalone_.begin(), standalone_.end(), c) != standalone_.end()) return;
    if (std::find(pendingStandalone_.begin(), pendingStandalone_.end(), c) != pendingStandalone_.end())
        return;
    pendingStandalone_.push_back(c);
}

// Const because the const queries call it too, so that a collider added a moment ago can already
// be hit.
void PhysicsWorld::FlushPending() const {
    if (pendingStandalone_.empty()) return;
    auto* self = const_cast<PhysicsWorld*>(this);
    // The list is taken out first, so a collider queued during MakeStandalone lands in the fresh
    // list and can't upset this loop. The clear makes the moved-from vector surely empty.
    auto pending = std::move(pendingStandalone_);
    pendingStandalone_.clear();
    for (Collider* c : pending) {
        c->MakeStandalone(*self);
        self->standalone_.push_back(c);
        btCollisionObject* o = c->standaloneObject();
        // Kinematic colliders join the default group and may pair with everything. The rest join
        // the static group with a mask that leaves that group out, so two static colliders never
        // form a pair.
        const bool moving = (o->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) != 0;
        if (moving)
            self->world_->addCollisionObject(o, btBroadphaseProxy::DefaultFilter,
                                             btBroadphaseProxy::AllFilter);
        else
            self->world_->addCollisionObject(o, btBroadphaseProxy::StaticFilter,
                                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
}

// The collider may still be queued, with no Bullet object yet, so both lists are searched. If it
// is in the world, it is removed there before DropStandalone.
void PhysicsWorld::RemoveStandalone(Collider* c) {
    std::erase(pendingStandalone_, c);
    auto it = std::find(standalone_.begin(), standalone_.end(), c);
    if (it == standalone_.end()) return;
    standalone_.erase(it);
    if (c->standaloneObject()) world_->removeCollisionObject(c->standaloneObject());
    c->DropStandalone();
}

// Keeps the list sorted by order, with ties in order of registration: after orders 0 and 10,
// another 0 goes between them. A listener that is already registered keeps its first order.
void PhysicsWorld::AddListener(PhysicsStepListener* listener, int order) {
    for (const auto& e : listeners_)
        if (e.listener == listener) return;
    ListenerEntry entry{listener, order, listenerSequence_++};
    auto at = std::upper_bound(listeners_.begin(), listeners_.end(), entry, [](const auto& a, const auto& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    listeners_.insert(at, entry);
}

// During a step the entry is only blanked, because RunPreStep may be walking the list by index;
// FixedStep erases blank entries afterwards.
void PhysicsWorld::RemoveListener(PhysicsStepListener* listener) {
    for (auto& e : listeners_)
        if (e.listener == listener) e.listener = nullptr;
    if (!stepping_) std::erase_if(listeners_, [](const auto& e) { return e.listener == nullptr; });
}

// The child index matters only for a body, where PartForChild picks the collider; a standalone
// object is its own collider.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    if (o->getUserIndex() == 1) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() == 2) return static_cast<RigidBody*>(o->getUserPointer())->PartForChild(childIndex);
    return nullptr;
}

// A standalone collider can be attached to a body as well, so it is asked for one; the result may
// be null.
RigidBody* PhysicsWorld::BodyOf(const btCollisionObject* o) {
    if (!o) return nullptr;
    if (o->getUserIndex() == 2) return static_cast<RigidBody*>(o->getUserPointer());
    if (o->getUserIndex() == 1) return static_cast<Collider*>(o->getUserPointer())->attachedRigidbody();
    return nullptr;
}

bool PhysicsWorld::LayersCollide(const btCollisionObject* a, const btCollisionObject* b) {
    // Parts of the same body never collide. The null check matters: two objects without a body
    // would otherwise compare equal and be ignored.
    const RigidBody* ba = BodyOf(a);
    if (ba && ba == BodyOf(b)) return false;
    return Physics::LayersCollide(LayerOf(a), LayerOf(b));
}

// Bullet takes a plain function pointer, so this static function finds the world object again
// through the user info set in the constructor.
void PhysicsWorld::PreTick(btDynamicsWorld* world, float dt) {
    static_cast<PhysicsWorld*>(world->getWorldUserInfo())->RunPreStep(dt);
}

// Velocities are recorded before drag, listeners, wheels and the solver change them; DeliverTo
// later builds the relative velocity from them. Wheels come last, so they work with whatever the
// listeners set in this step.
void PhysicsWorld::RunPreStep(float dt) {
    for (RigidBody* b : bodies_) {
        b->RecordPreStepVelocity();
        b->ApplyDrag(dt);
    }
    // Walks by index and re-reads the size, since a listener may add or remove listeners while it
    // runs; removed ones are null here.
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (PhysicsStepListener* l = listeners_[i].listener) l->PrePhysicsStep(dt);
    SolveAllWheels(dt);
}

void PhysicsWorld::AddWheel(WheelCollider* wheel) {
    wheels_.push_back(wheel);
    wheelsSorted_ = false;
}

// Erasing keeps the order of the others, so the sorted flag stays valid.
void PhysicsWorld::RemoveWheel(WheelCollider* wheel) {
    std::erase(wheels_, wheel);
}

// Solves the wheels of each body together in one SolveWheels call, which needs them side by side
// in the list.
void PhysicsWorld::SolveAllWheels(float dt) {
    for (WheelCollider* w : wheels_) {
        // A wheel whose body is missing or out of the world searches again. The body is the sort
        // key, so the list must then be sorted anew.
        if (!w->attachedRigidbody() || !w->attachedRigidbody()->inWorld()) {
            w->FindBody();
            wheelsSorted_ = false;
        }
    }
    if (!wheelsSorted_) {
        // std::less gives a total order even for unrelated pointers, and the stable sort keeps the
        // wheels of one body in their earlier order.
        std::stable_sort(wheels_.begin(), wheels_.end(), [](const WheelCollider* a, const WheelCollider* b) {
            return std::less<const RigidBody*>()(a->attachedRigidbody(), b->attachedRigidbody());
        });
        wheelsSorted_ = true;
    }
    size_t i = 0;
    // Each pass takes one run of wheels with the same body: bodies A, A, A, A, B, B give the
    // ranges 0 to 3 and 4 to 5. A run without a body is skipped.
    while (i < wheels_.size()) {
        RigidBody* body = wheels_[i]->attachedRigidbody();
        size_t j = i + 1;
        while (j < wheels_.size() && wheels_[j]->attachedRigidbody() == body)
            ++j;
        if (body && body->inWorld())
            SolveWheels(*this, *body, wheels_.data() + i, static_cast<int>(j - i), dt);
        i = j;
    }
}

void PhysicsWorld::FixedStep(float dt) {
    // Written as a negation so that a NaN step is rejected along with zero and negative ones.
    if (!(dt > 0.0f)) return;
    FlushPending();
    stepping_ = true;
    for (size_t i = 0; i < bodies_.size(); ++i)
        bodies_[i]->SyncBeforeStep();
    // When SyncStandalone returns true the bounding box is refreshed, so the broadphase pairs the
    // collider at its current place.
    for (size_t i = 0; i < standalone_.size(); ++i)
        if (standalone_[i]->SyncStandalone()) world_->updateSingleAabb(standalone_[i]->standaloneObject());
    // Zero substeps makes Bullet advance exactly once by dt, without its own time accumulator, so
    // RunPreStep also runs once per call.
    world_->stepSimulation(dt, 0, dt);
    for (size_t i = 0; i < bodies_.size(); ++i) {
        // Recovery comes before the sync, so the sync reads the state that recovery leaves.
        bodies_[i]->RecoverIfNonFinite();
        bodies_[i]->SyncAfterStep();
    }
    ++stepCount_;
    // Cleared before contacts are delivered, so a callback that removes a listener erases it at
    // once.
    stepping_ = false;
    std::erase_if(listeners_, [](const auto& e) { return e.listener == nullptr; });
    GatherContacts();
}

// Works in four stages: read the manifolds into records, sort and merge them by pair, compare them
// with the previous step's sorted list, then deliver the events.
void PhysicsWorld::GatherContacts() {
    contacts_.clear();
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const bool trigger = IsTrigger(o0) || IsTrigger(o1);
        ContactRecord r;
        r.trigger = trigger;
        int first = -1;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // A trigger needs real overlap, while a solid contact still counts with a gap of up to
            // 0.01: a gap of 0.005 is a contact for solids but not for triggers.
            if (pt.getDistance() > (trigger ? 0.0f : 0.01f)) continue;
            if (first < 0) first = p;
            // Bullet's normal points from B toward A, so the sum is the push on A. It covers each
            // accepted point, also those beyond the kMaxContacts that are stored.
            r.impulseOnA += bt::V(pt.m_normalWorldOnB) * pt.m_appliedImpulse;
            if (r.count < Collision::kMaxContacts) {
                r.pointsOnA[static_cast<size_t>(r.count)] = {bt::V(pt.m_positionWorldOnB),
                                                             bt::V(pt.m_normalWorldOnB), pt.getDistance()};
                ++r.count;
            }
        }
        if (first < 0) continue;
        const btManifoldPoint& pt = m->getContactPoint(first);
        r.a = ColliderOf(o0, pt.m_index0);
        r.b = ColliderOf(o1, pt.m_index1);
        if (!r.a || !r.b || r.a == r.b) continue;
        // The ids are kept next to the pointers because a record lives on into the next step, when
        // a collider may be gone; Deliver checks the ids before using the pointers.
        r.idA = r.a->Id();
        r.idB = r.b->Id();
        // The lower id becomes A, so a pair gets the same record whichever way round Bullet lists
        // it. Swapping the sides also reverses the impulse and the normals.
        if (Pack(r.idB) < Pack(r.idA)) {
            std::swap(r.a, r.b);
            std::swap(r.idA, r.idB);
            r.impulseOnA = -r.impulseOnA;
            for (int p = 0; p < r.count; ++p) {
                auto& cp = r.pointsOnA[static_cast<size_t>(p)];
                cp.normal = -cp.normal;
            }
        }
        r.key = Pack(r.idA);
        contacts_.push_back(r);
    }
    // Orders by A's id, then B's. The merge and the comparison below both rely on equal pairs
    // being neighbours and on both lists using this order.
    auto less = [](const ContactRecord& x, const ContactRecord& y) {
        return x.key != y.key ? x.key < y.key : Pack(x.idB) < Pack(y.idB);
    };
    std::sort(contacts_.begin(), contacts_.end(), less);
    // One record per pair of colliders.
    size_t w = 0;
    for (size_t i = 0; i < contacts_.size(); ++i) {
        // A pair can have several manifolds. The first record keeps its points, and the others add
        // just their impulse.
        if (w > 0 && contacts_[w - 1].key == contacts_[i].key && contacts_[w - 1].idB == contacts_[i].idB) {
            contacts_[w - 1].impulseOnA += contacts_[i].impulseOnA;
            continue;
        }
        contacts_[w++] = contacts_[i];
    }
    contacts_.resize(w);

    events_.clear();
    size_t a = 0, b = 0;
    // Walks both sorted lists at once. With pairs 1-2 and 1-5 before and 1-5 and 3-4 now, it gives
    // Exit for 1-2, Stay for 1-5 and Enter for 3-4.
    while (a < previousContacts_.size() || b < contacts_.size()) {
        if (b == contacts_.size() ||
            (a < previousContacts_.size() && less(previousContacts_[a], contacts_[b]))) {
            // An ended contact has no current data, so Exit carries the points and impulse of the
            // last step it was seen in.
            events_.emplace_back(previousContacts_[a++], Phase::Exit);
        } else if (a == previousContacts_.size() || less(contacts_[b], previousContacts_[a])) {
            events_.emplace_back(contacts_[b++], Phase::Enter);
        } else {
            events_.emplace_back(contacts_[b++], Phase::Stay);
            ++a;
        }
    }
    previousContacts_.swap(contacts_);
    for (const auto& [record, phase] : events_)
        Deliver(record, phase);
}

// Tells each side in turn. Callbacks on the first side may destroy either collider, hence the
// second check; a pair with a destroyed collider gets no callback, not even Exit.
void PhysicsWorld::Deliver(const ContactRecord& r, Phase phase) {
    if (!Object::IsAlive(r.idA) || !Object::IsAlive(r.idB)) return;
    DeliverTo(r.a, r.b, r, true, phase);
    if (!Object::IsAlive(r.idA) || !Object::IsAlive(r.idB)) return;
    DeliverTo(r.b, r.a, r, false, phase);
}

void PhysicsWorld::DeliverTo(Collider* self, Collider* other, const ContactRecord& r, bool selfIsA,
                             Phase phase) {
    Engine& engine = Engine::Current();
    // Copied up front, because the ids can't be read from a collider that a callback has
    // destroyed.
    const ObjectId selfId = self->Id();
    const ObjectId otherId = other->Id();
    Collision col;
    if (!r.trigger) {
        col.thisCollider = self;
        col.collider = other;
        col.gameObject = &other->gameObject();
        col.rigidbody = other->attachedRigidbody();
        RigidBody* mine = self->attachedRigidbody();
        // A side without a body counts as standing still, so a car moving at (0, 0, 20) meets
        // static ground with exactly that relative velocity.
        const Vec3 vSelf = mine ? mine->preStepVelocity() : Vec3(0.0f);
        const Vec3 vOther = col.rigidbody ? col.rigidbody->preStepVelocity() : Vec3(0.0f);
        col.relativeVelocity = vSelf - vOther;
        col.impulse = selfIsA ? r.impulseOnA : -r.impulseOnA;
        col.contactCount = r.count;
        for (int p = 0; p < r.count; ++p) {
            ContactPoint cp = r.pointsOnA[static_cast<size_t>(p)];
            // Stored normals point toward A; B's view needs them reversed, like the impulse above.
            if (!selfIsA) cp.normal = -cp.normal;
            col.contacts[static_cast<size_t>(p)] = cp;
        }
    }
    GameObject* targets[2] = {&self->gameObject(), nullptr};
    // The body's object hears of contacts on its child colliders too, after the collider's own
    // object. When both are the same object it is told once.
    if (RigidBody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != targets[0])
        targets[1] = &rb->gameObject();
    for (GameObject* go : targets) {
        if (!go) continue;
        // Indexing with a fresh size each time allows callbacks to add or remove components. Both
        // colliders are checked again before each call, since the previous one may have destroyed
        // them.
        for (size_t k = 0; k < go->components().size(); ++k) {
            if (!Object::IsAlive(selfId) || !Object::IsAlive(otherId)) return;
            Component* c = go->components()[k].get();
            if (!c->isActiveAndEnabled()) continue;
            if (r.trigger) {
                switch (phase) {
                    case Phase::Enter:
                        engine.Call(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(*other); });
                        break;
                    case Phase::Stay:
                        engine.Call(c, "OnTriggerStay", [&] { c->OnTriggerStay(*other); });
                        break;
                    case Phase::Exit:
                        engine.Call(c, "OnTriggerExit", [&] { c->OnTriggerExit(*other); });
                        break;
                }
            } else {
                switch (phase) {
                    case Phase::Enter:
                        engine.Call(c, "OnCollisionEnter", [&] { c->OnCollisionEnter(col); });
                        break;
                    case Phase::Stay:
                        engine.Call(c, "OnCollisionStay", [&] { c->OnCollisionStay(col); });
                        break;
                    case Phase::Exit:
                        engine.Call(c, "OnCollisionExit", [&] { c->OnCollisionExit(col); });
                        break;
                }
            }
        }
    }
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           uint32_t layerMask, QueryTriggers triggers, const RigidBody* ignore) const {
    FlushPending();
    const float len = glm::length(direction);
    // Negated comparisons also reject NaN. On any false return hit is left untouched.
    if (!(len > 0.0f) || !(maxDistance > 0.0f)) return false;
    const Vec3 to = origin + direction / len * maxDistance;
    RayCallback cb(bt::V(origin), bt::V(to), layerMask, triggers, ignore);
    world_->rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    if (!cb.hasHit()) return false;
    hit.point = bt::V(cb.m_hitPointWorld);
    hit.normal = glm::normalize(bt::V(cb.m_hitNormalWorld));
    // The fraction runs along the whole ray, so 0.25 of a maxDistance of 40 is 10.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.collider = ColliderOf(cb.m_collisionObject, cb.part);
    hit.rigidbody = BodyOf(cb.m_collisionObject);
    // For a body the part is a child index, not a triangle, so it is reported only for standalone
    // colliders.
    hit.triangleIndex = cb.m_collisionObject->getUserIndex() == 1 ? cb.part : -1;
    return true;
}

namespace {

// Fills a caller's fixed array with the non-trigger objects that pass the query filter, and notes
// when there were more than fit.
struct CandidateGather : btBroadphaseAabbCallback {
    CandidateGather(const btCollisionObject** o, int cap, uint32_t m, const RigidBody* i)
        : out(o), capacity(cap), mask(m), ignore(i) {}
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!QueryAccepts(o, mask, QueryTriggers::Ignore, ignore)) return true;
        if (count >= capacity) {
            overflow = true;
            return false;
        }
        out[count++] = o;
        return true;
    }
    const btCollisionObject** out;
    int capacity;
    uint32_t mask;
    const RigidBody* ignore;
    int count = 0;
    bool overflow = false;
};

}  // namespace

// Finds objects whose bounding boxes meet the given box, so several short rays can share one
// broadphase search. A result of -1 means the array was too small, which keeps a cut-off list from
// passing as complete.
int PhysicsWorld::QueryCandidates(const Vec3& lo, const Vec3& hi, uint32_t layerMask, const RigidBody* ignore,
                                  const btCollisionObject** out, int capacity) const {
    FlushPending();
    CandidateGather gather(out, capacity, layerMask, ignore);
    const_cast<btBroadphaseInterface&>(*broadphase_).aabbTest(bt::V(lo), bt::V(hi), gather);
    return gather.overflow ? -1 : gather.count;
}

// Expects a unit direction, unlike Raycast, which normalises it. With length 2 the ray would reach
// twice as far, and a hit 10 away would be reported as 5.
bool PhysicsWorld::RaycastCandidates(const btCollisionObject* const* candidates, int count,
                                     const Vec3& origin, const Vec3& direction, float maxDistance,
                                     RaycastHit& hit) const {
    if (!(maxDistance > 0.0f) || count <= 0) return false;
    const Vec3 to = origin + direction * maxDistance;
    // Layers and the ignored body were settled when the candidates were gathered, so the callback
    // gets no such limits here.
    RayCallback cb(bt::V(origin), bt::V(to), 0xffffffffu, QueryTriggers::Ignore, nullptr);
    const btTransform from(btQuaternion::getIdentity(), cb.m_rayFromWorld);
    const btTransform toT(btQuaternion::getIdentity(), cb.m_rayToWorld);
    // One callback serves all the candidates, so its closest fraction shrinks from hit to hit and
    // the nearest one remains.
    for (int k = 0; k < count; ++k) {
        auto* o = const_cast<btCollisionObject*>(candidates[k]);
        btCollisionWorld::rayTestSingle(from, toT, o, o->getCollisionShape(), o->getWorldTransform(), cb);
    }
    if (!cb.hasHit()) return false;
    hit.point = bt::V(cb.m_hitPointWorld);
    hit.normal = glm::normalize(bt::V(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.collider = ColliderOf(cb.m_collisionObject, cb.part);
    hit.rigidbody = BodyOf(cb.m_collisionObject);
    hit.triangleIndex = cb.m_collisionObject->getUserIndex() == 1 ? cb.part : -1;
    return true;
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                              RaycastHit& hit, uint32_t layerMask, QueryTriggers triggers,
                              const RigidBody* ignore) const {
    FlushPending();
    const float len = glm::length(direction);
    if (!(len > 0.0f) || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
    const Vec3 to = origin + direction / len * maxDistance;
    btSphereShape sphere(radius);
    SweepCallback cb(bt::V(origin), bt::V(to), layerMask, triggers, ignore);
    world_->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), bt::V(origin)),
                            btTransform(btQuaternion::getIdentity(), bt::V(to)), cb);
    if (!cb.hasHit()) return false;
    hit.point = bt::V(cb.m_hitPointWorld);
    hit.normal = glm::normalize(bt::V(cb.m_hitNormalWorld));
    // This is how far the sphere's centre travels, not the distance to hit.point: radius 0.5
    // dropped from height 2 onto a floor at 0 gives about 1.5.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.collider = ColliderOf(cb.m_hitCollisionObject, cb.part);
    hit.rigidbody = BodyOf(cb.m_hitCollisionObject);
    hit.triangleIndex = -1;
    return true;
}

// Replaces the contents of out and returns its new size.
int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                                uint32_t layerMask, QueryTriggers triggers) const {
    FlushPending();
    out.clear();
    btSphereShape sphere(radius);
    // The probe is a temporary object that is never added to the world; it just lends its shape
    // and place to the contact test.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt::V(center)));
    OverlapCallback cb(out, layerMask, triggers);
    const_cast<btDiscreteDynamicsWorld&>(*world_).contactTest(&probe, cb);
    return static_cast<int>(out.size());
}

}  // namespace dg
