#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/physics/WheelHit.h"

namespace dg {

class GameObject;
class PhysicsWorld;
class RigidBody;

// A wheel of a body: a ray from the wheel centre at full compression down the body's up axis, a preloaded
// spring-damper suspension, a spinning wheel with motor and brake torque, and tyre friction curves. The
// world solves all wheels of a body together inside each physics step.
class WheelCollider : public Component {
  public:
    WheelCollider();
    ~WheelCollider() override;

    // The wheel centre at full compression, in the object's local space.
    Vec3 center{0.0f};
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    // Where suspension and tyre forces act, measured up from the base of the wheel.
    float forceAppPointDistance = 0.0f;
    float mass = 20.0f;
    float wheelDampingRate = 0.25f;
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    // Degrees about the body's up axis; positive turns right.
    float steerAngle = 0.0f;
    // Degrees of tilt; outward at the top for positive values (shown by the wheel pose).
    float camber = 0.0f;
    uint32_t groundLayers = 0xffffffffu;
    // Share of the sideways grip the tyre has now (a driver's wheelspin in a slide lowers it); 1 = all of it.
    float sideGripScale = 1.0f;
    // While false the wheel neither touches nor pushes anything (a car shown in the garage).
    bool contactEffects = true;

    // A brake caliper that follows the wheel's centre and steering, not its spin.
    Ref<GameObject> caliper;
    bool caliperIsLeft = false;
    bool alignCaliper = false;

    // Results of the last step.
    bool isGrounded() const { return grounded_; }
    bool GetGroundHit(WheelHit& hit) const;
    const WheelHit& groundHit() const { return hit_; }
    float rpm() const;
    float angularVelocity() const { return omega_; }
    void SetAngularVelocity(float radPerSecond) { omega_ = radPerSecond; }
    float sprungMass() const { return sprungMass_; }
    // Compression from full extension (0 … suspensionDistance).
    float compression() const { return compression_; }
    float inertia() const { return 0.5f * mass * radius * radius; }
    // The wheel's centre and rotation (steer, camber, spin) in world space.
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    RigidBody* attachedRigidbody() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // --- internal interface for the world's wheel solver ---
    struct SolverState;
    friend void SolveWheels(PhysicsWorld& world, RigidBody& body, WheelCollider* const* wheels, int count,
                            float dt);
    void FindBody();

  private:
    RigidBody* body_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    bool grounded_ = false;
    WheelHit hit_;
    float omega_ = 0.0f;
    float spin_ = 0.0f;  // accumulated rotation, radians
    float sprungMass_ = 0.0f;
    float compression_ = 0.0f;
    Vec2 anchor_{0.0f};  // slip drift while the tyre holds statically (forward, sideways)
};

// Solves the suspension, spin and tyres of one body's wheels for a step. Applies forces to the body.
void SolveWheels(PhysicsWorld& world, RigidBody& body, WheelCollider* const* wheels, int count, float dt);

}  // namespace dg
