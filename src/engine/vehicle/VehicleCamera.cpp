/*
 * Once a frame, LateUpdate reads the car's speed, crash count and boost flag, turns them into a
 * decaying jolt and an eased boost share, and places the view from them. In third person the yaw
 * chases the car's heading, position and pitch follow from that yaw, and the field of view goes to
 * the lens last. In first person just the field of view is worked out. The placed_ flag links the
 * public calls to this: while it is clear, the next third-person frame snaps to the car's heading
 * instead of easing.
 */
#include "engine/vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/VehicleController.h"

namespace dg {

void VehicleCamera::Awake() {
    Transform* p = transform().Find("Pivot");
    if (!p) p = &GameObject::Create("Pivot", &transform())->transform();
    pivot_ = p;
    // The lens sits on this object or under the pivot; it shows the field of view worked out here.
    lens_ = gameObject().GetComponentInChildren<Camera>(true);
    fieldOfView = cameraMode == CameraMode::TPS ? TPSMinimumFOV : FPSFOV;
    speedFov_ = TPSMinimumFOV;
    if (playerCar) SetTarget(&playerCar->gameObject());
}

void VehicleCamera::SetTarget(GameObject* car) {
    playerCar = car ? &car->transform() : nullptr;
    carBody_ = car ? car->GetComponentInParent<RigidBody>() : nullptr;
    // Forgetting the controller makes the next LateUpdate look it up again and take its present
    // crash count as seen, so old crashes of a new car do not jolt the view.
    controllerOf_ = nullptr;
    placed_ = false;
}

void VehicleCamera::Impact(float speed) {
    // Takes the larger jolt, not the sum, so hits in a row cannot pass the cap: at 0.012 per m/s a
    // 10 m/s hit gives 0.12, and 50 m/s or more gives 0.6.
    impact_ = std::max(impact_, std::min(speed * impactShake, 0.6f));
}

void VehicleCamera::SetYaw(float degrees) {
    yaw_ = degrees;
    placed_ = true;
}

void VehicleCamera::ChangeCamera(CameraMode mode) {
    cameraMode = mode;
    placed_ = false;
}

void VehicleCamera::LateUpdate() {
    Transform* target = playerCar.Get();
    if (!target) return;
    // A long frame must not throw the camera around.
    const float dt = std::min(Time::deltaTime(), 0.1f);
    const float kmh = carBody_ ? glm::length(carBody_->velocity()) * 3.6f : 0.0f;
    // A target given as a field, not through SetTarget, is looked into once.
    if (target != controllerOf_) {
        controllerOf_ = target;
        carController_ = target->gameObject().GetComponentInParent<VehicleController>();
        if (!carController_)
            carController_ = target->gameObject().GetComponentInChildren<VehicleController>(true);
        if (!carBody_) carBody_ = target->gameObject().GetComponentInParent<RigidBody>();
        seenCrashes_ = carController_ ? carController_->crashCount : 0;
    }
    if (const VehicleController* vc = carController_.Get()) {
        if (vc->crashCount != seenCrashes_) {
            seenCrashes_ = vc->crashCount;
            Impact(vc->lastCrashSpeed);
        }
        // Full boost is reached in a quarter of a second and fades in two thirds of one.
        boostShare_ = MoveTowards(boostShare_, vc->boosting ? 1.0f : 0.0f, dt * (vc->boosting ? 4.0f : 1.5f));
    }
    impact_ *= std::exp(-impactDecay * dt);
    if (impact_ < 1e-3f) impact_ = 0.0f;
    if (cameraMode == CameraMode::FPS) {
        fieldOfView = FPSFOV + boostFOV * 0.5f * boostShare_;
        PushLens();
        return;
    }
    const Vec3 fwd = target->forward();
    const float wantedYaw = std::atan2(fwd.x, fwd.z) * kRad2Deg;
    if (!placed_) {
        yaw_ = wantedYaw;
        placed_ = true;
    } else if (carGrounded) {
        // Takes the short way round: from 170 to -170 degrees d is -340, which becomes 20. The
        // loops matter because yaw_ itself is not wrapped.
        float d = wantedYaw - yaw_;
        while (d > 180.0f)
            d -= 360.0f;
        while (d < -180.0f)
            d += 360.0f;
        yaw_ += d * Clamp01(TPSRotationDamping * dt);
    }
    const Quat yawRot = glm::angleAxis(yaw_ * kDeg2Rad, Vec3(0, 1, 0));
    const Vec3 pos = target->position() - yawRot * Vec3(0, 0, TPSDistance) + Vec3(0, TPSHeight, 0);
    const Vec3 look = target->position() + Vec3(0, TPSHeight * 0.35f, 0) - pos;
    transform().SetPosition(pos);
    if (glm::dot(look, look) > 1e-6f) {
        const Vec3 dir = glm::normalize(look);
        // Looking down is a positive pitch, hence the minus. By default the camera looks 1.3 m
        // down over 6 m, about 12 degrees.
        const float pitch = -std::asin(std::clamp(dir.y, -1.0f, 1.0f)) * kRad2Deg;
        transform().SetRotation(QuatFromEuler(Vec3(pitch, yaw_, 0.0f)));
    }
    const float speedShare = Clamp01(kmh / std::max(TPSFOVSpeed, 1.0f));
    speedFov_ = Lerp(speedFov_, Lerp(TPSMinimumFOV, TPSMaximumFOV, speedShare), Clamp01(dt * 3.0f));
    fieldOfView = speedFov_ + boostFOV * boostShare_;
    // The shake moves the pivot about where it was put; without shake the pivot is left where others put it.
    if (Transform* p = pivot_.Get()) {
        const bool rumble = useShake && carGrounded;
        if (rumble || impact_ > 0.0f) {
            // The rest position is taken just once, as shaking begins; reading it each frame would
            // add the last offset to it and let the pivot drift.
            if (!shaking_) pivotBase_ = p->localPosition();
            shaking_ = true;
            shakeTime_ += dt;
            const float a = rumble ? shakeAmount * Clamp01(kmh / std::max(shakeSpeed, 1.0f)) : 0.0f;
            const Vec3 hum(std::sin(shakeTime_ * 37.0f), std::sin(shakeTime_ * 29.0f + 1.3f), 0.0f);
            const Vec3 jolt(std::sin(shakeTime_ * 71.0f + 0.4f), std::sin(shakeTime_ * 83.0f), 0.0f);
            p->SetLocalPosition(pivotBase_ + hum * a + jolt * impact_);
        } else if (shaking_) {
            p->SetLocalPosition(pivotBase_);
            shaking_ = false;
        }
    }
    PushLens();
}

void VehicleCamera::PushLens() {
    if (Camera* c = lens_.Get()) c->fieldOfView = fieldOfView;
}

}  // namespace dg
