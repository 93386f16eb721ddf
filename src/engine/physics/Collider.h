#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicMaterial.h"

class btCollisionObject;
class btCollisionShape;

namespace dg {

class PhysicsWorld;
class RigidBody;

// A collision shape on a scene object. Under an enabled RigidBody (on the object or a parent) it becomes a
// part of that body; otherwise it is static ground. A trigger reports overlaps and never pushes.
class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center{0.0f};
    PhysicMaterial material;

    // The body this collider is part of (null for static colliders and triggers without a body).
    RigidBody* attachedRigidbody() const { return body_; }
    // World-space bounds of the shape.
    void GetBounds(Vec3& min, Vec3& max) const;
    // Call after changing a shape field (size, radius, mesh ...) at run time.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;

    // --- internal interface for the physics world ---
    // Builds the shape for the given world scale (absolute), without the centre offset.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) = 0;
    // Where the built shape's origin sits in the object's local space (before scale), besides `center`.
    virtual Vec3 ShapeOffset() const { return Vec3(0.0f); }
    // The shape origin's world pose (rotation and position; the shape itself carries the scale).
    void ShapeWorldPose(Vec3& position, Quat& rotation) const;
    btCollisionShape* shape(const Vec3& scale);
    btCollisionObject* standaloneObject() const { return object_.get(); }
    void SetBody(RigidBody* body) { body_ = body; }
    void MakeStandalone(PhysicsWorld& world);
    void DropStandalone();
    // Moves a standalone object to its transform when that moved. Returns whether it moved.
    bool SyncStandalone();
    PhysicsWorld* world() const { return world_; }

  private:
    friend class PhysicsWorld;
    std::unique_ptr<btCollisionShape> shape_;
    Vec3 shapeScale_{0.0f};
    bool shapeDirty_ = true;
    std::unique_ptr<btCollisionObject> object_;
    Mat4 lastPose_{0.0f};
    RigidBody* body_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace dg
