#include "engine/vehicle/VehicleRecovery.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleController.h"

namespace dg {

namespace {
constexpr float kSampleInterval = 0.5f;
// A recovery goes back at least this far, so the car is not put down on the edge it just went over.
constexpr int kSamplesBack = 3;
constexpr float kLift = 0.6f;
}  // namespace

void VehicleRecovery::Awake() {
    body_ = gameObject().GetComponent<RigidBody>();
    controller_ = gameObject().GetComponentInChildren<VehicleController>(true);
    const Transform& t = transform();
    start_ = {t.position(), t.eulerAngles().y, true};
}

void VehicleRecovery::FixedUpdate() {
    if (!body_) return;
    const float dt = Time::fixedDeltaTime();
    const Transform& t = transform();
    const Vec3 p = t.position();
    if (p.y < floorHeight) return Place(Reason::BelowFloor);
    if (glm::any(glm::lessThan(p, boundsMin)) || glm::any(glm::greaterThan(p, boundsMax)))
        return Place(Reason::OutOfBounds);

    const float upright = glm::dot(t.up(), Vec3(0, 1, 0));
    const float speed = glm::length(body_->velocity());
    upsideDown_ = (upright < 0.3f && speed < 2.0f) ? upsideDown_ + dt : 0.0f;
    if (upsideDown_ > upsideDownSeconds) return Place(Reason::UpsideDown);

    sinceSample_ += dt;
    const bool onWheels = controller_ ? controller_->groundedWheels == 4 : true;
    if (sinceSample_ >= kSampleInterval && onWheels && upright > 0.85f) {
        sinceSample_ = 0.0f;
        samples_[static_cast<size_t>(next_)] = {p, t.eulerAngles().y, true};
        next_ = (next_ + 1) % kSamples;
    }
}

const VehicleRecovery::Sample& VehicleRecovery::SafeSample() const {
    // The newest sample that is old enough, else the oldest one there is, else where the car began.
    for (int back = kSamplesBack; back >= 1; --back) {
        const Sample& s = samples_[static_cast<size_t>((next_ - back + kSamples * 2) % kSamples)];
        if (s.valid) return s;
    }
    return start_;
}

Vec3 VehicleRecovery::safePosition() const {
    return SafeSample().position;
}

void VehicleRecovery::Recover() {
    Place(Reason::Asked);
}

void VehicleRecovery::Place(Reason reason) {
    const Sample safe = SafeSample();
    transform().SetPositionAndRotation(safe.position + Vec3(0, kLift, 0),
                                       glm::angleAxis(safe.yawDegrees * kDeg2Rad, Vec3(0, 1, 0)));
    if (body_) {
        body_->SetVelocity(Vec3(0.0f));
        body_->SetAngularVelocity(Vec3(0.0f));
    }
    if (controller_)
        for (int i = 0; i < 4; ++i)
            if (WheelCollider* w = controller_->wheel(i)) w->SetAngularVelocity(0.0f);
    // Forget where the car has just been: the samples before the fall led it there.
    for (auto& s : samples_)
        s.valid = false;
    samples_[0] = safe;
    next_ = 1;
    sinceSample_ = 0.0f;
    upsideDown_ = 0.0f;
    ++recoveries;
    lastReason = reason;
    if (onRecovered) onRecovered(*this);
}

}  // namespace dg
