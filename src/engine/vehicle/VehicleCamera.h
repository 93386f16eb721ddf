#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace dg {

class Camera;
class GameObject;
class RigidBody;
class VehicleController;
class Transform;

// The follow camera of a car: behind and above it in third person (its field of view widening with speed),
// or fixed to an anchor in first person; with a shake effect and a child "Pivot" that holds the lens.
class VehicleCamera : public Component {
  public:
    enum class CameraMode { TPS = 0, FPS = 1 };

    Ref<Transform> playerCar;
    CameraMode cameraMode = CameraMode::TPS;
    float TPSDistance = 6.0f;
    float TPSHeight = 2.0f;
    float TPSRotationDamping = 3.0f;
    float TPSMinimumFOV = 50.0f;
    float TPSMaximumFOV = 70.0f;
    // Speed (km/h) at which the field of view reaches its maximum.
    float TPSFOVSpeed = 150.0f;
    float FPSFOV = 60.0f;
    bool useShake = true;
    float shakeAmount = 0.05f;
    float shakeSpeed = 120.0f;  // km/h at which the shake is strongest
    // Degrees the view widens by while the car boosts, so NOS feels like a push.
    float boostFOV = 14.0f;
    // Metres of jolt per m/s of impact speed, and how fast it dies away (per second).
    float impactShake = 0.012f;
    float impactDecay = 6.0f;

    // Read by the lens below the pivot each frame.
    float fieldOfView = 60.0f;
    bool carGrounded = true;

    void SetTarget(GameObject* car);
    void ChangeCamera(CameraMode mode);
    void CarGrounded() { carGrounded = true; }
    void CarAirborne() { carGrounded = false; }
    // Jolts the view as a hit of this speed (m/s) would.
    void Impact(float speed);
    float impactAmount() const { return impact_; }
    Transform* pivot() const { return pivot_.Get(); }
    // Puts the third-person view at this heading (degrees about the vertical) at once; it follows the car's
    // heading again from there as time runs.
    void SetYaw(float degrees);
    float yaw() const { return yaw_; }

    void Awake() override;
    void LateUpdate() override;

  private:
    void PushLens();
    Ref<Transform> pivot_;
    Ref<Camera> lens_;
    Ref<RigidBody> carBody_;
    Ref<VehicleController> carController_;
    const Transform* controllerOf_ = nullptr;  // compared only, never followed
    int seenCrashes_ = 0;
    float impact_ = 0.0f;
    float boostShare_ = 0.0f;
    float speedFov_ = 50.0f;
    float yaw_ = 0.0f;
    bool placed_ = false;
    float shakeTime_ = 0.0f;
    bool shaking_ = false;
    Vec3 pivotBase_{0.0f};
};

}  // namespace dg
