#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class ParticleSystem;
class VehicleController;

// Sparks where the car hits something hard: a burst at the contact, thrown off the surface, more of them the
// harder the hit. Sits on the play car next to its vehicle controller.
class CrashSparks : public Component {
  public:
    // Impact speed (m/s) below which a touch throws no sparks, and sparks per m/s above it.
    float minimumSpeed = 3.0f;
    float sparksPerSpeed = 6.0f;
    int bursts = 0;

    void Start() override;
    void LateUpdate() override;
    ParticleSystem* sparks() const { return sparks_.Get(); }

  private:
    Ref<VehicleController> vehicle_;
    Ref<ParticleSystem> sparks_;
    int crashes_ = 0;
};

}  // namespace dg
