#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace dg {

class GameObject;
class WheelCollider;

// Tyre smoke, skid sound and skid trail of one wheel. A driver decides when the tyre skids; this keeps the
// values a particle system, an audio source and a trail renderer show: the smoke puffs emitted, whether the
// skid sound plays, and the trail's points on the ground.
class WheelEffect : public Component {
  public:
    Ref<WheelCollider> wheel;
    Ref<GameObject> skidParticles;
    float trailPointSpacing = 0.25f;

    bool skidding = false;
    bool PlayingAudio = false;
    int smokeEmitted = 0;
    float skidVolume = 0.0f;

    // Emits one puff of smoke at the contact and lays the trail on.
    void EmitTyreSmoke();
    void PlayAudio();
    void StopAudio();
    void EndSkidTrail();

    static constexpr int kTrailPoints = 128;
    int trailCount() const { return trailCount_; }
    Vec3 trailPoint(int i) const { return trail_[static_cast<size_t>((trailStart_ + i) % kTrailPoints)]; }
    int trailsEnded() const { return trailsEnded_; }

    void Awake() override;

  private:
    std::array<Vec3, kTrailPoints> trail_{};
    int trailStart_ = 0;
    int trailCount_ = 0;
    int trailsEnded_ = 0;
};

}  // namespace dg
