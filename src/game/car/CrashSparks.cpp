#include "game/car/CrashSparks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/vehicle/VehicleController.h"

namespace dg {

void CrashSparks::Start() {
    vehicle_ = gameObject().GetComponentInChildren<VehicleController>(true);
    if (VehicleController* v = vehicle_.Get()) crashes_ = v->crashCount;
    // The emitter lives in the scene, not under the car, so a burst stays where the hit was.
    GameObject* o = GameObject::Create("CrashSparks");
    ParticleSystem* p = o->AddComponent<ParticleSystem>();
    p->preset = ParticlePreset::Sparks;
    p->ApplyPreset(ParticlePreset::Sparks);
    p->playOnAwake = false;
    p->enableEmission = false;
    p->emissionRate = 0.0f;
    p->maxParticles = 160;
    p->Play();
    sparks_ = p;
}

void CrashSparks::LateUpdate() {
    VehicleController* v = vehicle_.Get();
    ParticleSystem* p = sparks_.Get();
    if (!v || !p || v->crashCount == crashes_) return;
    crashes_ = v->crashCount;
    const float over = v->lastCrashSpeed - minimumSpeed;
    if (over <= 0.0f) return;
    // Thrown off the surface that was hit: the emitter's +z along the contact normal.
    Vec3 n = v->lastCrashNormal;
    if (glm::dot(n, n) < 1e-6f) n = Vec3(0, 1, 0);
    n = glm::normalize(n);
    const Vec3 side = std::fabs(n.y) > 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    p->transform().SetPositionAndRotation(v->lastCrashPoint, glm::quatLookAt(-n, side));
    p->Emit(std::clamp(static_cast<int>(std::lround(over * sparksPerSpeed)), 4, p->maxParticles));
    ++bursts;
}

}  // namespace dg
