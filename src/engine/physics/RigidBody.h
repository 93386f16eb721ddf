#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class btRigidBody;
class btCompoundShape;
class btMotionState;

namespace dg {

class Collider;
class PhysicsWorld;

enum class ForceMode { Force = 0, Acceleration = 1, Impulse = 2, VelocityChange = 3 };

enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

enum class CollisionDetection { Discrete = 0, Continuous = 1 };

// A simulated body made of the colliders on its object and its children. Velocities are in world space;
// the centre of mass is in the object's local space. A NaN or infinite value given to a setter is
// refused (logged once per body); a body that goes non-finite anyway is put back at rest where it last
// was finite after the step that broke it, so the fault never spreads through contacts.
class RigidBody : public Component {
  public:
    RigidBody();
    ~RigidBody() override;

    // Authoring values (read when the body is created; use the setters at run time).
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = kFreezeNone;
    CollisionDetection collisionDetection = CollisionDetection::Continuous;
    // Bodies slower than these (m/s, rad/s) for a while fall asleep; 0 keeps the body always awake.
    float sleepThreshold = 0.05f;
    bool neverSleep = false;

    void SetMass(float m);
    void SetDrag(float d) { drag = d; }
    void SetAngularDrag(float d) { angularDrag = d; }
    void SetUseGravity(bool on);
    void SetKinematic(bool on);
    void SetConstraints(int flags);
    void SetNeverSleep(bool on);

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& w);
    // Velocity of a world point fixed to the body.
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;
    Vec3 GetRelativePointVelocity(const Vec3& localPoint) const;

    // Local centre of mass; setting it stops the automatic one (from the colliders' volumes).
    Vec3 centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(const Vec3& local);
    void ResetCenterOfMass();
    Vec3 worldCenterOfMass() const;
    // Principal moments about the centre of mass (body axes); setting them stops the automatic ones.
    Vec3 inertiaTensor() const { return inertia_; }
    void SetInertiaTensor(const Vec3& principal);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);

    // Moves the body (a kinematic one sweeps there in the next step; a dynamic one is placed).
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // --- internal interface for the physics world and its colliders ---
    btRigidBody* bullet() const { return body_.get(); }
    void AttachCollider(Collider* c);
    void DetachCollider(Collider* c);
    const std::vector<Collider*>& colliders() const { return parts_; }
    Collider* PartForChild(int childIndex) const;
    void MarkShapeDirty() { shapeDirty_ = true; }
    // Before a step: rebuilds what changed and follows a transform moved by game code.
    void SyncBeforeStep();
    // After a step: writes the body's pose to the transform.
    void SyncAfterStep();
    // After a step, before SyncAfterStep: a dynamic body whose pose or velocity is no longer finite goes
    // back to its last finite pose, at rest (logged once per body). Returns whether it had to.
    bool RecoverIfNonFinite();
    void RecordPreStepVelocity();
    Vec3 preStepVelocity() const { return preStepVelocity_; }
    Vec3 preStepAngularVelocity() const { return preStepAngularVelocity_; }
    void ApplyDrag(float dt);
    PhysicsWorld* world() const { return world_; }
    bool inWorld() const { return inWorld_; }

  private:
    friend class PhysicsWorld;
    void RebuildShape();
    void UpdateMassProperties();
    void ApplyFlags();
    void PlaceBodyAtTransform();
    // False (logged once) for a value with a NaN or an infinity: the setter then does nothing.
    bool Finite(const Vec3& v, const char* what);
    bool Finite(const Quat& q, const char* what);
    Vec3 LinearFactor() const;
    Vec3 AngularFactor() const;

    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btMotionState> motion_;
    std::vector<Collider*> parts_;  // colliders of the compound, in child order
    std::vector<Mat4> partPoses_;   // their last world matrices relative to ours
    std::vector<Vec3> partScales_;
    PhysicsWorld* world_ = nullptr;
    Vec3 centerOfMass_{0.0f};
    bool autoCenterOfMass_ = true;
    Vec3 inertia_{1.0f};
    bool autoInertia_ = true;
    bool shapeDirty_ = true;
    bool inWorld_ = false;
    Mat4 lastPose_{0.0f};
    Vec3 preStepVelocity_{0.0f};
    Vec3 preStepAngularVelocity_{0.0f};
    Vec3 pendingVelocity_{0.0f};
    Vec3 pendingAngularVelocity_{0.0f};
    std::array<float, 7> lastFinitePose_{};  // origin xyz, rotation xyzw after the last finite step
    bool hasLastFinitePose_ = false;
    bool refusedLogged_ = false;
    bool recoveredLogged_ = false;
};

}  // namespace dg
