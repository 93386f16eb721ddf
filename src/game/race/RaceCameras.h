#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace dg {

class Camera;
class CarEngine;
class Transform;
class UiManager;

// Flies toward the starting grid and hands over to the race's start sequence when it gets there.
class StartingGridDollyCam : public Component {
  public:
    Ref<Transform> target;
    Ref<UiManager> camManager;
    float speed = 4.0f;
    float stopDistance = 3.0f;
    float lookDistance = 10.0f;
    bool lookAtTarget = false;
    Vec3 targetOffSet{0.0f};
    Vec3 resetPosition{0.0f};
    Quat resetRotation{1, 0, 0, 0};

    void ResetCamera();
    // The goal, and the step toward it that never passes it.
    static Vec3 StepToward(const Vec3& from, const Vec3& goal, float maxStep);

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
};

// Stands still and turns to look at its target.
class StaticCam : public Component {
  public:
    Ref<Transform> target;
    bool TrackTarget = true;
    void LateUpdate() override;
};

// The view from the driver's seat: turns with the car, widens with speed.
class DriverCam : public Component {
  public:
    Ref<CarEngine> _car;
    Ref<Transform> _target;
    float _rotationalDamping = 6.0f;
    float _virtualSensitivy = 1.0f;
    Ref<Camera> _cam;
    float _defaultFOV = 45.0f;

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
};

// A free camera: the mouse (left button held) turns it, the arrows or WASD move it, E climbs and Q
// descends; Shift is fast and Control slow.
class Camera_Flyby : public Component {
  public:
    float cameraSensitivity = 400.0f;
    float climbSpeed = 100.0f;
    float normalMoveSpeed = 100.0f;
    float slowMoveFactor = 0.25f;
    float fastMoveFactor = 4.0f;
    float rotationX = 0.0f;
    float rotationY = 0.0f;

    void Start() override;
    void Update() override;

  private:
    Vec2 lastMouse_{0.0f};
    bool dragging_ = false;
};

}  // namespace dg
