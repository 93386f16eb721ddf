#include "engine/vehicle/VehicleAIDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/DriveInputReceiver.h"

namespace dg {

void VehicleAIDriver::Awake() {
    body_ = gameObject().GetComponentInParent<RigidBody>();
    randomPerlin_ = Random::value() * 100.0f;
}

void VehicleAIDriver::FixedUpdate() {
    auto* receiver = gameObject().GetComponent<DriveInputReceiver>();
    if (!receiver) return;
    Transform* t = target.Get();
    RigidBody* rb = body_.Get();
    if (!t || !driving || !rb) {
        steer = 0.0f;
        accel = 0.0f;
        receiver->SetDriveInput(0.0f, 0.0f, -1.0f, 1.0f);
        return;
    }
    const Vec3 fwd = transform().forward();
    const float speed = glm::length(rb->velocity()) * 3.6f;
    float desired = topSpeed;
    const float time = Time::time();
    switch (brakeCondition) {
        case BrakeCondition::TargetDirectionDifference: {
            const float approach = std::acos(std::clamp(glm::dot(t->forward(), fwd), -1.0f, 1.0f)) * kRad2Deg;
            const float spin = glm::length(rb->angularVelocity()) * cautiousAngularVelocityFactor;
            const float caution = Clamp01(std::max(spin, approach) / cautiousMaxAngle);
            desired = Lerp(topSpeed, topSpeed * cautiousSpeedFactor, caution);
            break;
        }
        case BrakeCondition::TargetDistance: {
            const float dist = glm::length(t->position() - transform().position());
            const float spin = glm::length(rb->angularVelocity()) * cautiousAngularVelocityFactor;
            const float caution = std::max(Clamp01((cautiousMaxDistance - dist) / cautiousMaxDistance),
                                           Clamp01(spin / cautiousMaxAngle));
            desired = Lerp(topSpeed, topSpeed * cautiousSpeedFactor, caution);
            break;
        }
        case BrakeCondition::NeverBrake:
            break;
    }
    // A slow sideways wander around the target.
    const Vec3 right = transform().right();
    const float wander = std::sin(time * lateralWanderSpeed + randomPerlin_) * lateralWanderDistance;
    const Vec3 aim = t->position() + right * wander;
    const float sens = desired < speed ? brakeSensitivity : accelSensitivity;
    accel = std::clamp((desired - speed) * sens, -1.0f, 1.0f);
    accel *=
        (1.0f - accelWanderAmount) + std::sin(time * accelWanderSpeed + randomPerlin_) * accelWanderAmount;
    const Vec3 local = transform().InverseTransformPoint(aim);
    const float angle = std::atan2(local.x, local.z) * kRad2Deg;
    steer = std::clamp(angle * steerSensitivity, -1.0f, 1.0f) *
            (glm::dot(rb->velocity(), fwd) < 0.0f ? -1.0f : 1.0f);
    if (stopWhenTargetReached && glm::length(local) < reachTargetThreshold) driving = false;
    receiver->SetDriveInput(steer, accel, accel, 0.0f);
}

}  // namespace dg
