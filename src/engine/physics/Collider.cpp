/*
 * Gives a scene object its collision shape, either as part of a RigidBody or as a collision object
 * of its own. OnEnable chooses between the two and OnDisable undoes the choice. The shape is built
 * on demand and cached by scale, and a standalone object follows its transform through
 * SyncStandalone.
 */
#include "engine/physics/Collider.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace dg {

Collider::Collider() = default;

Collider::~Collider() {
    // OnDisable normally leaves the world first; this covers a collider destroyed while never enabled.
    if (object_ && world_) world_->RemoveStandalone(this);
}

btCollisionShape* Collider::shape(const Vec3& scale) {
    // Mirrored scales share a shape, so -2 and 2 do not cause a rebuild.
    const Vec3 s = glm::abs(scale);
    if (!shape_ || shapeDirty_ || s != shapeScale_) {
        // Replacing shape_ destroys the old shape, so a holder of the earlier pointer must be
        // given the new one, as SyncStandalone does.
        shape_ = BuildShape(s);
        shapeScale_ = s;
        shapeDirty_ = false;
    }
    return shape_.get();
}

void Collider::ShapeChanged() {
    shapeDirty_ = true;
    if (body_) body_->MarkShapeDirty();
    if (object_ && world_) {
        PhysicsWorld* w = world_;
        // Taken out and added again so that the object is set up anew with the changed shape.
        w->RemoveStandalone(this);
        w->AddStandalone(this);
    }
}

void Collider::ShapeWorldPose(Vec3& position, Quat& rotation) const {
    const Transform& t = transform();
    // Both offsets are in local space, so the transform applies the object's scale to them.
    position = t.TransformPoint(center + ShapeOffset());
    rotation = t.rotation();
}

void Collider::GetBounds(Vec3& min, Vec3& max) const {
    // shape() may build and cache the shape, which a const method could not do directly.
    auto* self = const_cast<Collider*>(this);
    btCollisionShape* s = self->shape(transform().lossyScale());
    Vec3 p;
    Quat q;
    ShapeWorldPose(p, q);
    btVector3 lo, hi;
    s->getAabb(bt::T(p, q), lo, hi);
    min = bt::V(lo);
    max = bt::V(hi);
}

void Collider::OnEnable() {
    Scene* scene = gameObject().scene();
    // Without a scene world_ is not set here, and OnDisable checks for null.
    if (!scene) return;
    world_ = &scene->System<PhysicsWorld>();
    RigidBody* rb = gameObject().GetComponentInParent<RigidBody>();
    if (rb && rb->isActiveAndEnabled() && rb->inWorld() && !isTrigger) {
        rb->AttachCollider(this);
    } else {
        // Triggers are objects of their own, following their body if they have one.
        body_ = (rb && rb->isActiveAndEnabled()) ? rb : nullptr;
        world_->AddStandalone(this);
    }
}

void Collider::OnDisable() {
    // Also when only queued: a body switched off before its parts queues them as standalone colliders.
    if (world_) world_->RemoveStandalone(this);
    if (body_ && !object_) body_->DetachCollider(this);
    body_ = nullptr;
}

void Collider::MakeStandalone(PhysicsWorld& world) {
    world_ = &world;
    Vec3 p;
    Quat q;
    ShapeWorldPose(p, q);
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shape(transform().lossyScale()));
    object_->setWorldTransform(bt::T(p, q));
    object_->setFriction(material.dynamicFriction);
    object_->setRestitution(material.bounciness);
    // Leads from a Bullet object back to its collider.
    object_->setUserPointer(this);
    object_->setUserIndex(1);
    int flags = object_->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // With a body the object moves along with it, so it is kinematic and must not fall asleep;
    // otherwise it is static.
    if (body_) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object_->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    object_->setCollisionFlags(flags);
    // Remembered so that SyncStandalone reports a move only when the transform differs from this
    // one.
    lastPose_ = transform().localToWorldMatrix();
}

// A Bullet world does not own its objects, so this one must have left the world before it is
// destroyed.
void Collider::DropStandalone() {
    object_.reset();
}

bool Collider::SyncStandalone() {
    if (!object_) return false;
    const Mat4& m = transform().localToWorldMatrix();
    if (std::memcmp(&m, &lastPose_, sizeof(Mat4)) == 0) return false;
    lastPose_ = m;
    const Vec3 scale = transform().lossyScale();
    // shapeScale_ holds absolute values, so the new scale is compared as absolute too.
    if (glm::abs(scale) != shapeScale_) object_->setCollisionShape(shape(scale));
    Vec3 p;
    Quat q;
    ShapeWorldPose(p, q);
    object_->setWorldTransform(bt::T(p, q));
    return true;
}

}  // namespace dg
