/*
 * Ties a game object to a Bullet rigid body: the colliders below it become one compound shape,
 * whose parts give the centre of mass and inertia. Setters change a field and then either apply it
 * at once or set shapeDirty_, which SyncBeforeStep answers with a rebuild. SyncBeforeStep carries
 * transform changes into Bullet and SyncAfterStep carries the simulated pose back. Both record
 * lastPose_, so a transform that differs from it has been moved from outside. Bullet places a body
 * by its centre of mass, so poses are shifted by the rotated centerOfMass_ on the way in and out.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace dg {

namespace {
// Volume of the shape's bounding box, used to weigh the parts against each other. A sphere of
// radius 1 has a box of 8, and 8 * pi / 6 gives its true 4.19; other shapes count as their full
// box. The floor keeps a flat shape from weighing nothing.
float ShapeVolume(btCollisionShape* s) {
    btVector3 lo, hi;
    s->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 d = hi - lo;
    float v = d.x() * d.y() * d.z();
    if (s->getShapeType() == SPHERE_SHAPE_PROXYTYPE) v *= kPi / 6.0f;
    return std::max(v, 1e-9f);
}
}  // namespace

// Mass and inertia of 1 only stand in until UpdateMassProperties sets the real ones. There is no
// motion state (the null argument), because the sync methods copy the poses.
RigidBody::RigidBody() {
    compound_ = std::make_unique<btCompoundShape>(true, 4);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound_.get(), btVector3(1, 1, 1));
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(2);
}

RigidBody::~RigidBody() {
    // The world must let go of the body before body_ is freed. After OnDisable, inWorld_ is false
    // and parts_ is empty, so nothing is left to do here.
    if (inWorld_ && world_) world_->RemoveBody(this);
    for (Collider* c : parts_)
        c->SetBody(nullptr);
}

void RigidBody::Awake() {}

// Takes over the active colliders below this object whose GetComponentInParent finds this body;
// those that find another body are left to it.
void RigidBody::OnEnable() {
    Scene* scene = gameObject().scene();
    if (!scene) return;
    world_ = &scene->System<PhysicsWorld>();
    parts_.clear();
    std::vector<Collider*> found;
    gameObject().GetComponentsInChildren<Collider>(found);
    for (Collider* c : found) {
        if (!c->isActiveAndEnabled() || c->gameObject().GetComponentInParent<RigidBody>() != this) continue;
        // Also drops one still waiting to be made: a child enabled before its body (a re-activated
        // hierarchy) queues itself alone, and would otherwise stand as an immovable copy of the part.
        world_->RemoveStandalone(c);
        // A trigger knows its body but stays an object of its own in the world, so it adds nothing
        // to the compound, the mass or the inertia.
        if (c->isTrigger) {
            c->SetBody(this);
            world_->AddStandalone(c);
        } else {
            c->SetBody(this);
            parts_.push_back(c);
        }
    }
    // Shaped before it joins the world, so the broadphase files it by its real bounds (an empty shape's
    // bounds make every later insertion search the whole tree); shaped again at the next step, once the
    // fields set right after adding the component are in.
    if (!parts_.empty()) RebuildShape();
    // RebuildShape has already done this when there are parts; a body without any still needs its
    // pose before it joins the world.
    PlaceBodyAtTransform();
    shapeDirty_ = true;
    if (!inWorld_) world_->AddBody(this);
    inWorld_ = true;
}

// Colliders that are still active go on without the body, as standalone objects.
void RigidBody::OnDisable() {
    if (world_ && inWorld_) world_->RemoveBody(this);
    inWorld_ = false;
    // Moved out first, so parts_ is already empty while the colliders are told and handed to the
    // world.
    auto parts = std::move(parts_);
    parts_.clear();
    for (Collider* c : parts) {
        c->SetBody(nullptr);
        if (world_ && c->isActiveAndEnabled() && !c->IsBeingDestroyed()) world_->AddStandalone(c);
    }
    // Triggers were never in parts_, so this second search finds whatever still points to this
    // body.
    if (world_) {
        std::vector<Collider*> found;
        gameObject().GetComponentsInChildren<Collider>(found, true);
        for (Collider* c : found)
            if (c->attachedRigidbody() == this) c->SetBody(nullptr);
    }
}

// A collider may be in the list only once, since its place there is also its child index in the
// compound. Until the rebuild, parts_ can be longer than partPoses_; shapeDirty_ keeps
// SyncBeforeStep from comparing the two.
void RigidBody::AttachCollider(Collider* c) {
    if (std::find(parts_.begin(), parts_.end(), c) != parts_.end()) return;
    parts_.push_back(c);
    c->SetBody(this);
    shapeDirty_ = true;
}

// Only drops the part from the list; the collider's own body pointer is left as it is.
void RigidBody::DetachCollider(Collider* c) {
    auto it = std::find(parts_.begin(), parts_.end(), c);
    if (it == parts_.end()) return;
    parts_.erase(it);
    shapeDirty_ = true;
}

// RebuildShape adds the children in parts_ order, so a child index is also a part index. An index
// out of range, such as -1, gives the first part, and null comes back only when there are no
// parts.
Collider* RigidBody::PartForChild(int childIndex) const {
    if (parts_.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(parts_.size())) return parts_.front();
    return parts_[static_cast<size_t>(childIndex)];
}

// Works in two passes, because the centre of mass must be known before any child can be placed
// around it. Volumes 1 and 3 at x = 0 and x = 4 give a centre at x = 3, and the children then sit
// at -3 and +1.
void RigidBody::RebuildShape() {
    // Removed from the end, so no remaining child has to change its index.
    while (compound_->getNumChildShapes() > 0)
        compound_->removeChildShapeByIndex(compound_->getNumChildShapes() - 1);
    const Transform& t = transform();
    const Vec3 origin = t.position();
    const Quat rot = t.rotation();
    const Quat inv = glm::inverse(rot);
    partPoses_.clear();
    partScales_.clear();

    // Child poses relative to the object's origin, then the centre of mass from their volumes.
    std::vector<Vec3> offsets;
    std::vector<Quat> rotations;
    std::vector<float> volumes;
    Vec3 weighted(0.0f);
    float total = 0.0f;
    for (Collider* c : parts_) {
        Vec3 p;
        Quat q;
        c->ShapeWorldPose(p, q);
        const Vec3 scale = c->transform().lossyScale();
        btCollisionShape* s = c->shape(scale);
        // Only position and rotation are taken out here; the scale is already built into the
        // shape.
        offsets.push_back(inv * (p - origin));
        rotations.push_back(inv * q);
        const float v = ShapeVolume(s);
        volumes.push_back(v);
        weighted += offsets.back() * v;
        total += v;
        partPoses_.push_back(c->transform().localToWorldMatrix());
        partScales_.push_back(scale);
    }
    // A centre given through SetCenterOfMass survives rebuilds. Without parts the centre is the
    // object's origin.
    if (autoCenterOfMass_) centerOfMass_ = total > 0.0f ? weighted / total : Vec3(0.0f);
    for (size_t i = 0; i < parts_.size(); ++i) {
        btCollisionShape* s = parts_[i]->shape(partScales_[i]);
        compound_->addChildShape(bt::T(offsets[i] - centerOfMass_, rotations[i]), s);
    }
    compound_->recalculateLocalAabb();

    // The mass is shared out by volume, and each part adds its own inertia plus m * d^2 for its
    // distance from the centre. With mass 8 in the example of volumes 1 and 3, the parts get 2 and
    // 6, and their distances of 3 and 1 add 2 * 9 + 6 * 1 = 24 about y and z.
    if (autoInertia_) {
        Vec3 inertia(0.0f);
        for (size_t i = 0; i < parts_.size(); ++i) {
            const float m = total > 0.0f ? mass * volumes[i] / total : 0.0f;
            btCollisionShape* s = parts_[i]->shape(partScales_[i]);
            btVector3 local(0, 0, 0);
            if (s->isConvex()) {
                s->calculateLocalInertia(m, local);
            } else {
                // A shape that is not convex gets the inertia of its bounding box: a mass of 12 in
                // a box of 1 x 2 x 3 gives (13, 10, 5).
                btVector3 lo, hi;
                s->getAabb(btTransform::getIdentity(), lo, hi);
                const btVector3 d = hi - lo;
                local = btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                  d.x() * d.x() + d.y() * d.y()) *
                        (m / 12.0f);
            }
            const Vec3 d = offsets[i] - centerOfMass_;
            inertia +=
                bt::V(local) + m * Vec3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y);
        }
        // Bullet takes an inertia of zero to mean that the body cannot turn about that axis, hence
        // the floor.
        inertia_ = glm::max(inertia, Vec3(1e-4f));
    }
    shapeDirty_ = false;
    // Needed even when the mass is unchanged, as the inertia may be new. The body is then placed
    // again because its centre may have shifted while the transform stood still.
    UpdateMassProperties();
    PlaceBodyAtTransform();
}

// Brings Bullet's mass in line with the fields; a kinematic body gets mass 0, which Bullet treats
// as immovable. The removal comes before setMassProps, since that call changes the kind the body
// was filed under. ApplyFlags comes last because adding a body can set the world's gravity on it,
// and setGravity works from the mass.
void RigidBody::UpdateMassProperties() {
    const bool dynamic = !isKinematic && mass > 0.0f;
    // The world files still and moving bodies apart, so only a body that changes kind is filed again
    // (re-filing every body costs a broadphase insertion for each one spawned).
    const bool refile = inWorld_ && world_ && body_->isStaticOrKinematicObject() == dynamic;
    if (refile) world_->bullet().removeRigidBody(body_.get());
    body_->setMassProps(dynamic ? mass : 0.0f, dynamic ? bt::V(inertia_) : btVector3(0, 0, 0));
    body_->updateInertiaTensor();
    if (refile) world_->bullet().addRigidBody(body_.get());
    ApplyFlags();
}

// Derives the Bullet settings that need no new shape from the fields, so it can be called again
// after any of them changes. It also wakes the body.
void RigidBody::ApplyFlags() {
    int flags = (body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT) |
                btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    body_->setLinearFactor(bt::V(LinearFactor()));
    body_->setAngularFactor(bt::V(AngularFactor()));
    // Bullet's own damping stays off because ApplyDrag does the slowing; otherwise both would act.
    body_->setDamping(0.0f, 0.0f);
    if (useGravity && world_) {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(bt::V(world_->gravity()));
    } else {
        // The flag stops the world from giving the body its gravity again when the body is added
        // or the world's gravity changes.
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
    // Swept tests start once a step moves the body by half its thinnest side: a side of 0.2 gives
    // a threshold of 0.1 and a sphere of radius 0.08, which fits inside. A threshold of 0 turns
    // them off.
    if (collisionDetection == CollisionDetection::Continuous && compound_->getNumChildShapes() > 0) {
        btVector3 lo, hi;
        compound_->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 d = hi - lo;
        const float smallest = std::max(0.01f, std::min(d.x(), std::min(d.y(), d.z())));
        body_->setCcdMotionThreshold(0.5f * smallest);
        body_->setCcdSweptSphereRadius(0.4f * smallest);
    } else {
        body_->setCcdMotionThreshold(0.0f);
    }
    body_->setSleepingThresholds(sleepThreshold, sleepThreshold);
    // The state is forced because setActivationState does nothing on a body whose deactivation is
    // disabled, so neverSleep could not be switched off again.
    if (neverSleep || isKinematic || sleepThreshold <= 0.0f) {
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else if (body_->getActivationState() == DISABLE_DEACTIVATION) {
        body_->forceActivationState(ACTIVE_TAG);
    }
    body_->activate(true);
}

// One factor per axis, 0 where frozen: kFreezePositionY alone gives (1, 0, 1). Bullet scales the
// effect of forces and impulses by it.
Vec3 RigidBody::LinearFactor() const {
    return {(constraints & kFreezePositionX) ? 0.0f : 1.0f, (constraints & kFreezePositionY) ? 0.0f : 1.0f,
            (constraints & kFreezePositionZ) ? 0.0f : 1.0f};
}

Vec3 RigidBody::AngularFactor() const {
    return {(constraints & kFreezeRotationX) ? 0.0f : 1.0f, (constraints & kFreezeRotationY) ? 0.0f : 1.0f,
            (constraints & kFreezeRotationZ) ? 0.0f : 1.0f};
}

// With the object at (0, 1, 0), unrotated, and the centre at (0, 0.5, 0), the body goes to (0,
// 1.5, 0). Setting the interpolation pose as well means Bullet sees a jump, not a motion, and
// recording lastPose_ keeps the next sync from moving the body again.
void RigidBody::PlaceBodyAtTransform() {
    const Transform& t = transform();
    const Quat q = t.rotation();
    const btTransform bt = bt::T(t.position() + q * centerOfMass_, q);
    body_->setWorldTransform(bt);
    body_->setInterpolationWorldTransform(bt);
    lastPose_ = t.localToWorldMatrix();
}

void RigidBody::SyncBeforeStep() {
    if (!shapeDirty_) {
        for (size_t i = 0; i < parts_.size(); ++i) {
            Collider* c = parts_[i];
            // A collider on the body's own object moves with it and cannot shift against it.
            if (&c->gameObject() == &gameObject()) continue;
            // A child collider moved against the body (a raised chassis, a widened body): rebuild.
            const Mat4 rel = glm::inverse(lastPose_) * c->transform().localToWorldMatrix();
            const Mat4 was = glm::inverse(lastPose_) * partPoses_[i];
            bool same = true;
            for (int k = 0; k < 4 && same; ++k)
                same = glm::all(glm::lessThan(glm::abs(rel[k] - was[k]), Vec4(1e-5f)));
            if (!same || c->transform().lossyScale() != partScales_[i]) {
                shapeDirty_ = true;
                break;
            }
        }
    }
    const Mat4& m = transform().localToWorldMatrix();
    // An exact comparison works because lastPose_ is a copy of the same matrix; an untouched
    // transform matches bit for bit.
    const bool moved = std::memcmp(&m, &lastPose_, sizeof(Mat4)) != 0;
    // The rebuild also places the body, so a move in the same step needs no separate handling.
    if (shapeDirty_) {
        RebuildShape();
        body_->activate(true);
    } else if (moved) {
        // Read first, since PlaceBodyAtTransform overwrites it.
        const btTransform previous = body_->getInterpolationWorldTransform();
        PlaceBodyAtTransform();
        // Bullet takes a kinematic body's speed from its previous pose to this one, so what it pushes or
        // carries moves with it rather than only being pushed out of the overlap.
        if (isKinematic) body_->setInterpolationWorldTransform(previous);
        body_->activate(true);
    }
    for (size_t i = 0; i < parts_.size(); ++i)
        partPoses_[i] = parts_[i]->transform().localToWorldMatrix();
}

// The reverse of PlaceBodyAtTransform. Kinematic bodies are led by their transform and sleeping
// ones have not moved, so neither is written.
void RigidBody::SyncAfterStep() {
    if (isKinematic || !body_->isActive()) return;
    const btTransform& w = body_->getWorldTransform();
    const Quat q = glm::normalize(bt::Q(w.getRotation()));
    transform().SetPositionAndRotation(bt::V(w.getOrigin()) - q * centerOfMass_, q);
    // Recorded after the write; otherwise the next SyncBeforeStep would take the simulated motion
    // for a move from outside.
    lastPose_ = transform().localToWorldMatrix();
    for (size_t i = 0; i < parts_.size(); ++i)
        partPoses_[i] = parts_[i]->transform().localToWorldMatrix();
}

namespace {
bool IsFinite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}
bool IsFinite(const btQuaternion& q) {
    return std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}
}  // namespace

// Returns true only when the body had to be put back. It has to run before SyncAfterStep, which
// copies the pose to the transform without checking it.
bool RigidBody::RecoverIfNonFinite() {
    if (isKinematic || !body_) return false;
    const btTransform& w = body_->getWorldTransform();
    const bool finite = IsFinite(w.getOrigin()) && IsFinite(w.getRotation()) &&
                        IsFinite(body_->getLinearVelocity()) && IsFinite(body_->getAngularVelocity());
    // The pose is kept only when the velocities are finite too. It is stored as position x, y, z
    // and then rotation x, y, z, w, the order in which it is read back below.
    if (finite) {
        const btVector3& o = w.getOrigin();
        const btQuaternion r = w.getRotation();
        lastFinitePose_ = {o.x(), o.y(), o.z(), r.x(), r.y(), r.z(), r.w()};
        hasLastFinitePose_ = true;
        return false;
    }
    if (!recoveredLogged_) {
        recoveredLogged_ = true;
        Log::Error("RigidBody on " + gameObject().name() +
                   " went non-finite (NaN or infinity); put back at its last finite pose, at rest");
    }
    btTransform back = btTransform::getIdentity();
    if (hasLastFinitePose_) {
        const auto& p = lastFinitePose_;
        back = btTransform(btQuaternion(p[3], p[4], p[5], p[6]), btVector3(p[0], p[1], p[2]));
    } else {
        // Never finite after a step: back to the authored transform when that is finite, else the origin.
        const Vec3 at = transform().position();
        const Quat q = transform().rotation();
        if (std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z) && std::isfinite(q.w) &&
            std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z))
            back = bt::T(at + q * centerOfMass_, q);
    }
    body_->setWorldTransform(back);
    body_->setInterpolationWorldTransform(back);
    // Everything that feeds the next step is cleared, as one NaN left in a velocity or force would
    // spoil the restored pose again.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body_->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    body_->clearForces();
    body_->activate(true);  // so the pose is written back to the transform
    return true;
}

// Gate for values from callers: a non-finite one is refused and the body keeps its state. One flag
// serves all quantities, so each body logs only its first refusal.
bool RigidBody::Finite(const Vec3& v, const char* what) {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    if (!refusedLogged_) {
        refusedLogged_ = true;
        Log::Error(std::string("RigidBody on ") + gameObject().name() + ": refused a non-finite " + what);
    }
    return false;
}

bool RigidBody::Finite(const Quat& q, const char* what) {
    return Finite(Vec3(q.x, q.y, q.z), what) && Finite(Vec3(q.w), what);
}

// Keeps the velocities as they were before contacts change them in the step.
void RigidBody::RecordPreStepVelocity() {
    preStepVelocity_ = bt::V(body_->getLinearVelocity());
    preStepAngularVelocity_ = bt::V(body_->getAngularVelocity());
}

// Dividing by 1 + drag * dt can only slow the body, never reverse it: drag 3 with dt 0.5 leaves
// 0.4 of the speed, where 1 - drag * dt would give -0.5.
void RigidBody::ApplyDrag(float dt) {
    if (isKinematic || !body_->isActive()) return;
    if (drag > 0.0f) body_->setLinearVelocity(body_->getLinearVelocity() * (1.0f / (1.0f + drag * dt)));
    if (angularDrag > 0.0f)
        body_->setAngularVelocity(body_->getAngularVelocity() * (1.0f / (1.0f + angularDrag * dt)));
}

// Bullet gets the new mass at the next rebuild, because the inertia depends on it too. The floor
// keeps the mass above zero, which would make the body immovable.
void RigidBody::SetMass(float m) {
    if (!Finite(Vec3(m), "mass")) return;
    mass = std::max(m, 1e-6f);
    shapeDirty_ = true;
}

void RigidBody::SetUseGravity(bool on) {
    useGravity = on;
    ApplyFlags();
}

// Goes through UpdateMassProperties because the change of kind means new mass values and filing
// the body again in the world.
void RigidBody::SetKinematic(bool on) {
    if (isKinematic == on) return;
    isKinematic = on;
    UpdateMassProperties();
}

void RigidBody::SetConstraints(int flags) {
    constraints = flags;
    ApplyFlags();
}

void RigidBody::SetNeverSleep(bool on) {
    neverSleep = on;
    ApplyFlags();
}

Vec3 RigidBody::velocity() const {
    return bt::V(body_->getLinearVelocity());
}

// Frozen axes are masked out here, since setting a velocity directly bypasses the factors. A zero
// velocity does not wake a sleeping body.
void RigidBody::SetVelocity(const Vec3& v) {
    if (!Finite(v, "velocity")) return;
    body_->setLinearVelocity(bt::V(v) * body_->getLinearFactor());
    if (glm::dot(v, v) > 0.0f) body_->activate(true);
}

Vec3 RigidBody::angularVelocity() const {
    return bt::V(body_->getAngularVelocity());
}

void RigidBody::SetAngularVelocity(const Vec3& w) {
    if (!Finite(w, "angular velocity")) return;
    body_->setAngularVelocity(bt::V(w) * body_->getAngularFactor());
    if (glm::dot(w, w) > 0.0f) body_->activate(true);
}

Vec3 RigidBody::worldCenterOfMass() const {
    return bt::V(body_->getWorldTransform().getOrigin());
}

// Bullet wants the offset from the centre of mass in world axes, despite the name of its method.
// Turning at (0, 2, 0), a point 1 along x adds (0, 0, -2) to the body's own velocity.
Vec3 RigidBody::GetPointVelocity(const Vec3& worldPoint) const {
    return bt::V(body_->getVelocityInLocalPoint(bt::V(worldPoint) - body_->getWorldTransform().getOrigin()));
}

Vec3 RigidBody::GetRelativePointVelocity(const Vec3& localPoint) const {
    return GetPointVelocity(transform().TransformPoint(localPoint));
}

// Rebuilds at once, so worldCenterOfMass is right on return; ResetCenterOfMass leaves the rebuild
// to the next step.
void RigidBody::SetCenterOfMass(const Vec3& local) {
    if (!Finite(local, "centre of mass")) return;
    autoCenterOfMass_ = false;
    centerOfMass_ = local;
    shapeDirty_ = true;
    RebuildShape();
}

void RigidBody::ResetCenterOfMass() {
    autoCenterOfMass_ = true;
    shapeDirty_ = true;
}

// From here on rebuilds keep this tensor, even if the mass or the parts change.
void RigidBody::SetInertiaTensor(const Vec3& principal) {
    if (!Finite(principal, "inertia tensor")) return;
    autoInertia_ = false;
    inertia_ = glm::max(principal, Vec3(1e-6f));
    UpdateMassProperties();
}

// Forces add up until the next step, while impulses change the velocity at once. The two modes
// that ignore mass multiply by it because Bullet divides by it: an acceleration of 2 on a mass of
// 1000 becomes a force of 2000.
void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    if (isKinematic || !Finite(force, "force")) return;
    body_->activate(true);
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(bt::V(force));
            break;
        case ForceMode::Acceleration:
            body_->applyCentralForce(bt::V(force * mass));
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(bt::V(force));
            break;
        case ForceMode::VelocityChange:
            body_->applyCentralImpulse(bt::V(force * mass));
            break;
    }
}

void RigidBody::AddRelativeForce(const Vec3& localForce, ForceMode mode) {
    AddForce(transform().rotation() * localForce, mode);
}

void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    if (isKinematic || !Finite(force, "force") || !Finite(worldPoint, "force position")) return;
    body_->activate(true);
    // Measured from the centre of mass, so a push that does not pass through it also turns the
    // body.
    const btVector3 rel = bt::V(worldPoint) - body_->getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force:
            body_->applyForce(bt::V(force), rel);
            break;
        case ForceMode::Acceleration:
            body_->applyForce(bt::V(force * mass), rel);
            break;
        case ForceMode::Impulse:
            body_->applyImpulse(bt::V(force), rel);
            break;
        case ForceMode::VelocityChange:
            body_->applyImpulse(bt::V(force * mass), rel);
            break;
    }
}

void RigidBody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (isKinematic || !Finite(torque, "torque")) return;
    body_->activate(true);
    Vec3 t = torque;
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        const Quat q = transform().rotation();
        // inertia_ holds one value per body axis, so the torque is turned into body axes, scaled
        // there and turned back. Unrotated, with inertia (1, 2, 4), a request of (0, 3, 0) becomes
        // (0, 6, 0).
        t = q * (inertia_ * (glm::inverse(q) * torque));
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body_->applyTorque(bt::V(t));
    else
        body_->applyTorqueImpulse(bt::V(t));
}

void RigidBody::AddRelativeTorque(const Vec3& localTorque, ForceMode mode) {
    AddTorque(transform().rotation() * localTorque, mode);
}

// Writes only the transform; the Bullet body follows in the next SyncBeforeStep.
void RigidBody::MovePosition(const Vec3& p) {
    if (Finite(p, "position")) transform().SetPosition(p);
}
void RigidBody::MoveRotation(const Quat& q) {
    if (Finite(q, "rotation")) transform().SetRotation(q);
}

bool RigidBody::IsSleeping() const {
    return body_->getActivationState() == ISLAND_SLEEPING;
}

// A body whose deactivation is disabled, such as a kinematic one, is stopped but stays awake.
void RigidBody::Sleep() {
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    if (body_->getActivationState() != DISABLE_DEACTIVATION) body_->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
    body_->activate(true);
}

}  // namespace dg
