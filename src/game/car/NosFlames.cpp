/*
 * Start creates up to two flame particle systems, one under each child emitter whose object is
 * named ExhaustSmoke, and LateUpdate switches their emission on and off with the vehicle's
 * boosting flag. The flames keep playing from Start onwards, so boosting changes emission alone
 * and nothing is created or destroyed while driving.
 */
#include "game/car/NosFlames.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/vehicle/VehicleController.h"

namespace dg {

void NosFlames::Start() {
    vehicle_ = gameObject().GetComponentInChildren<VehicleController>(true);
    std::vector<ParticleSystem*> systems;
    gameObject().GetComponentsInChildren(systems, true);
    size_t n = 0;
    for (ParticleSystem* smoke : systems) {
        // flames_ has two slots: a third matching emitter gets no flame, and with fewer matches
        // the spare slots stay empty and LateUpdate skips them.
        if (n == flames_.size()) break;
        if (smoke->gameObject().name() != "ExhaustSmoke") continue;
        GameObject* o = GameObject::Create("NosFlame", &smoke->transform());
        ParticleSystem* f = o->AddComponent<ParticleSystem>();
        // The spark look burns additively; shorter, fatter and blue at the root.
        f->preset = ParticlePreset::Sparks;
        f->ApplyPreset(ParticlePreset::Sparks);
        f->startLifetime = {0.08f, 0.16f};
        f->startSpeed = {5.0f, 8.0f};
        f->startSize = {0.22f, 0.36f};
        f->endSizeMultiplier = 1.6f;
        f->startColor = {0.45f, 0.6f, 1.0f, 1.0f};
        f->endColor = {1.0f, 0.45f, 0.1f, 0.0f};
        f->gravityModifier = 0.0f;
        f->coneAngle = 6.0f;
        f->stretch = 0.14f;
        f->worldSpace = false;
        f->maxParticles = 48;
        f->emissionRate = flamesPerSecond;
        f->enableEmission = false;
        f->Play();
        flames_[n++] = f;
    }
}

void NosFlames::LateUpdate() {
    const VehicleController* v = vehicle_.Get();
    // Without a vehicle this is false, so the flames stay off.
    burning_ = v && v->boosting;
    for (auto& r : flames_)
        if (ParticleSystem* f = r.Get()) {
            f->enableEmission = burning_;
            // Copied each frame so that a change to flamesPerSecond shows at once.
            f->emissionRate = flamesPerSecond;
        }
}

}  // namespace dg
