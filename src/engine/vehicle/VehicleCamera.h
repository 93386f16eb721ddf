#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace dg {

class Camera;
class GameObject;
class RigidBody;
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

    // Read by the lens below the pivot each frame.
    float fieldOfView = 60.0f;
    bool carGrounded = true;

    void SetTarget(GameObject* car);
    void ChangeCamera(CameraMode mode);
    void CarGrounded() { carGrounded = true; }
    void CarAirborne() { carGrounded = false; }
    Transform* pivot() const { return pivot_.Get(); }

    void Awake() override;
    void LateUpdate() override;

  private:
    void PushLens();
    Ref<Transform> pivot_;
    Ref<Camera> lens_;
    Ref<RigidBody> carBody_;
    float yaw_ = 0.0f;
    bool placed_ = false;
    float shakeTime_ = 0.0f;
    bool shaking_ = false;
    Vec3 pivotBase_{0.0f};
};

}  // namespace dg
