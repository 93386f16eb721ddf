#include "engine/vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"

namespace dg {

void VehicleCamera::Awake() {
    Transform* p = transform().Find("Pivot");
    if (!p) p = &GameObject::Create("Pivot", &transform())->transform();
    pivot_ = p;
    // The lens sits on this object or under the pivot; it shows the field of view worked out here.
    lens_ = gameObject().GetComponentInChildren<Camera>(true);
    fieldOfView = cameraMode == CameraMode::TPS ? TPSMinimumFOV : FPSFOV;
    if (playerCar) SetTarget(&playerCar->gameObject());
}

void VehicleCamera::SetTarget(GameObject* car) {
    playerCar = car ? &car->transform() : nullptr;
    carBody_ = car ? car->GetComponentInParent<RigidBody>() : nullptr;
    placed_ = false;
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
    if (cameraMode == CameraMode::FPS) {
        fieldOfView = FPSFOV;
        PushLens();
        return;
    }
    const Vec3 fwd = target->forward();
    const float wantedYaw = std::atan2(fwd.x, fwd.z) * kRad2Deg;
    if (!placed_) {
        yaw_ = wantedYaw;
        placed_ = true;
    } else if (carGrounded) {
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
        const float pitch = -std::asin(std::clamp(dir.y, -1.0f, 1.0f)) * kRad2Deg;
        transform().SetRotation(QuatFromEuler(Vec3(pitch, yaw_, 0.0f)));
    }
    const float speedShare = Clamp01(kmh / std::max(TPSFOVSpeed, 1.0f));
    fieldOfView = Lerp(fieldOfView, Lerp(TPSMinimumFOV, TPSMaximumFOV, speedShare), Clamp01(dt * 3.0f));
    // The shake moves the pivot about where it was put; without shake the pivot is left where others put it.
    if (Transform* p = pivot_.Get()) {
        if (useShake && carGrounded) {
            if (!shaking_) pivotBase_ = p->localPosition();
            shaking_ = true;
            shakeTime_ += dt;
            const float a = shakeAmount * Clamp01(kmh / std::max(shakeSpeed, 1.0f));
            p->SetLocalPosition(
                pivotBase_ +
                Vec3(std::sin(shakeTime_ * 37.0f), std::sin(shakeTime_ * 29.0f + 1.3f), 0.0f) * a);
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
