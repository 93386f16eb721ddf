/*
 * Turns wheel slip into tyre smoke and skid marks. Start() finds the car's controller and creates
 * one trail for the whole car and one smoke emitter per wheel; FixedUpdate() then feeds them from
 * each wheel's ground contact. The last mark index of each wheel carries over between steps, which
 * joins the marks into a strip and also tells sliding() its answer.
 */
#include "engine/vehicle/TyreEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkidTrail.h"
#include "engine/vehicle/VehicleController.h"

namespace dg {

void TyreEffects::Start() {
    vehicle_ = gameObject().GetComponentInChildren<VehicleController>(true);
    const VehicleController* v = vehicle_.Get();
    if (!v) return;
    // Created without a parent, so the marks do not move with the car; OnDestroy() therefore has
    // to remove them itself.
    GameObject* marks = GameObject::Create(gameObject().name() + " Tyre Marks");
    SkidTrail* trail = marks->AddComponent<SkidTrail>();
    trail->material = skidMaterial ? skidMaterial : Material::Create("DriftGarage/Skidmark");
    trail_ = trail;
    for (int i = 0; i < 4; ++i) {
        WheelCollider* wc = v->wheel(i);
        if (!wc) continue;
        GameObject* o = GameObject::Create("TyreSmoke", &wc->transform());
        o->transform().SetLocalRotation(QuatFromEuler(Vec3(-150.0f, 0.0f, 0.0f)));
        ParticleSystem* s = o->AddComponent<ParticleSystem>();
        s->ApplyPreset(ParticlePreset::Smoke);
        s->material = smokeMaterial;
        s->maxParticles = 64;
        s->startSpeed = {0.6f, 1.6f};
        s->startSize = {0.4f, 0.7f};
        s->endSizeMultiplier = 2.6f;
        s->startColor = {0.93f, 0.93f, 0.95f, 0.55f};
        // The system plays from the start and FixedUpdate() only switches its emission.
        s->enableEmission = false;
        s->Play();
        smoke_[static_cast<size_t>(i)] = s;
    }
}

void TyreEffects::OnDestroy() {
    if (SkidTrail* t = trail_.Get()) GameObject::Destroy(&t->gameObject());
}

void TyreEffects::FixedUpdate() {
    const VehicleController* v = vehicle_.Get();
    SkidTrail* trail = trail_.Get();
    if (!v || !trail) return;
    const bool moving = v->speed > minimumSpeed && v->groundEffects;
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<size_t>(i);
        const WheelCollider* wc = v->wheel(i);
        ParticleSystem* s = smoke_[k].Get();
        float slip = 0.0f;
        // A missing, airborne or slow wheel keeps slip 0 and so ends its strip below.
        if (wc && wc->isGrounded() && moving) {
            const WheelHit& h = wc->groundHit();
            slip = std::hypot(h.forwardSlip, h.sidewaysSlip);
        }
        if (slip > slipThreshold) {
            const WheelHit& h = wc->groundHit();
            // Starts at 0.25 so a faint slide still shows: slip 0.55 over a threshold of 0.35
            // gives 0.65, and 0.7 is the ceiling.
            const float strength = std::clamp((slip - slipThreshold) * 2.0f + 0.25f, 0.0f, 0.7f);
            last_[k] = trail->AddSkidMark(h.point, h.normal, strength, last_[k]);
            if (s) {
                s->transform().SetPosition(h.point + h.normal * 0.15f);
                s->enableEmission = true;
                s->emissionRate = smokePerSecond * strength;
            }
        } else {
            // Forgetting the index keeps the next slide from being joined to this one across the
            // gap.
            last_[k] = -1;
            if (s) s->enableEmission = false;
        }
    }
}

}  // namespace dg
