#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace dg {

class DriveInputReceiver;
class RigidBody;
class Transform;

// An AI driver: steers toward its target (a circuit tracker's target point), slows for bends ahead and
// wanders a little so that a field of AI cars does not drive in line. Feeds the car's drive input every
// physics step.
class VehicleAIDriver : public Component {
  public:
    enum class BrakeCondition { NeverBrake = 0, TargetDirectionDifference = 1, TargetDistance = 2 };

    Ref<Transform> target;
    bool driving = true;
    float topSpeed = 150.0f;  // km/h
    float cautiousSpeedFactor = 0.05f;
    float cautiousMaxAngle = 50.0f;
    float cautiousMaxDistance = 100.0f;
    float cautiousAngularVelocityFactor = 30.0f;
    float steerSensitivity = 0.05f;
    float accelSensitivity = 0.04f;
    float brakeSensitivity = 1.0f;
    float lateralWanderDistance = 3.0f;
    float lateralWanderSpeed = 0.1f;
    float accelWanderAmount = 0.1f;
    float accelWanderSpeed = 0.1f;
    BrakeCondition brakeCondition = BrakeCondition::TargetDirectionDifference;
    bool stopWhenTargetReached = false;
    float reachTargetThreshold = 2.0f;

    // The last input given (for tests and debugging).
    float steer = 0.0f;
    float accel = 0.0f;

    void Awake() override;
    void FixedUpdate() override;

  private:
    Ref<RigidBody> body_;
    float randomPerlin_ = 0.0f;
};

}  // namespace dg
