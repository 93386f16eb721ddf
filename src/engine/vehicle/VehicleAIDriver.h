#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/vehicle/RacingLine.h"

namespace dg {

class DriveInputReceiver;
class RigidBody;
class Transform;
class WaypointProgressTracker;

// An AI driver that feeds the car's drive input every physics step.
//
// With a progress tracker on a circuit it races: it follows a racing line within `lineHalfWidth` of the
// route, brakes in time for the bends ahead (the grip and braking it trusts), keeps its distance to the cars
// ahead or moves out to pass them, and backs out when it is stuck. Without one it steers toward its target
// (a tracker's target point), slows when the target turns away and wanders a little.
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

    // --- racing on a circuit ---
    Ref<WaypointProgressTracker> tracker;
    float lineHalfWidth = 0.0f;   // metres either side of the route the line and passes may use
    float lateralGrip = 9.0f;     // m/s² of cornering trusted
    float brakingDecel = 6.0f;    // m/s² of braking counted on
    float wheelBase = 2.6f;       // metres, for the steering geometry
    float maxSteerAngle = 30.0f;  // the car's full lock, degrees
    float carWidth = 2.4f;        // the room one car takes across the track, with a margin
    float followTime = 0.7f;      // seconds of gap kept behind a car that cannot be passed
    float stuckSeconds = 1.0f;    // this long blocked without moving on and it reverses out

    // The last input given and what it was based on (for checks and debugging).
    float steer = 0.0f;
    float accel = 0.0f;
    float wantedSpeed = 0.0f;  // km/h
    float passOffset = 0.0f;   // metres off the racing line, to pass or make room
    bool reversing = false;
    int reverseCount = 0;

    const RacingLine& racingLine() const { return line_; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& c) override { NoteContact(c); }
    void OnCollisionStay(const Collision& c) override { NoteContact(c); }

  private:
    void NoteContact(const Collision& c);
    void BuildLine();
    void FollowTarget(DriveInputReceiver& receiver, Transform& t, RigidBody& rb);
    void Race(DriveInputReceiver& receiver, WaypointProgressTracker& tracker, RigidBody& rb);
    // The speed (m/s) this car can hold now and still make every bend of the next stretch at `offset` off
    // the route.
    float SpeedForBendsAhead(float along, float offset, float speed) const;
    // Looks at the other cars on the circuit: lowers `desired` behind a car that cannot be passed and says
    // where to be across the track (metres off the line) to pass or make room.
    float Traffic(const WaypointProgressTracker& self, float along, float lateral, float speed,
                  float& desired) const;

    Ref<RigidBody> body_;
    float randomPerlin_ = 0.0f;
    RacingLine line_;
    float lineBuiltFor_ = -1.0f;
    float bestAlong_ = -1e9f;
    float movedOnAt_ = 0.0f;
    float reverseUntil_ = -1.0f;
    float blockedAt_ = -1e9f;
};

}  // namespace dg
