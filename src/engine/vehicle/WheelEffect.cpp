/*
 * Records one wheel's skid for others to show. Repeated EmitTyreSmoke calls on the ground extend
 * one trail until EndSkidTrail closes it. The points stay readable after that, until the next skid
 * starts a new trail.
 */
#include "engine/vehicle/WheelEffect.h"

#include "engine/core/GameObject.h"
#include "engine/physics/WheelCollider.h"

namespace dg {

void WheelEffect::Awake() {
    if (!wheel) wheel = gameObject().GetComponent<WheelCollider>();
}

void WheelEffect::EmitTyreSmoke() {
    WheelCollider* wc = wheel.Get();
    if (!wc || !wc->isGrounded()) return;
    const Vec3 p = wc->groundHit().point;
    if (GameObject* s = skidParticles.Get()) s->transform().SetPosition(p);
    ++smokeEmitted;
    if (!skidding) {
        // A new trail starts from the current contact.
        trailStart_ = 0;
        trailCount_ = 0;
    }
    skidding = true;
    // The far-off value lets an empty trail accept its first point whatever the spacing.
    const Vec3 last = trailCount_ ? trailPoint(trailCount_ - 1) : Vec3(1e9f);
    if (glm::length(p - last) >= trailPointSpacing) {
        if (trailCount_ < kTrailPoints) {
            trail_[static_cast<size_t>((trailStart_ + trailCount_) % kTrailPoints)] = p;
            ++trailCount_;
        } else {
            // A full trail overwrites its oldest point and moves the start on, so trailPoint(0)
            // stays the oldest one kept.
            trail_[static_cast<size_t>(trailStart_)] = p;
            trailStart_ = (trailStart_ + 1) % kTrailPoints;
        }
    }
}

void WheelEffect::PlayAudio() {
    PlayingAudio = true;
    skidVolume = 1.0f;
}

void WheelEffect::StopAudio() {
    PlayingAudio = false;
    skidVolume = 0.0f;
}

void WheelEffect::EndSkidTrail() {
    if (!skidding) return;
    skidding = false;
    ++trailsEnded_;
}

}  // namespace dg
