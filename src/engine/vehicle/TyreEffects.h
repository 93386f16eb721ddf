#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class Material;
class ParticleSystem;
class SkidTrail;
class VehicleController;

// What a sliding tyre leaves behind: smoke at the contact and marks on the road, from every wheel whose
// combined slip passes `slipThreshold`. Sits on a car's root, next to its vehicle controller; the marks live
// in the scene, so they stay where they were laid when the car drives on.
class TyreEffects : public Component {
  public:
    float slipThreshold = 0.35f;
    float minimumSpeed = 8.0f;  // km/h
    float smokePerSecond = 26.0f;
    std::shared_ptr<Material> skidMaterial;
    std::shared_ptr<Material> smokeMaterial;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    // Wheels (0 … 3) sliding in the last step.
    bool sliding(int wheel) const { return last_[static_cast<size_t>(wheel)] >= 0; }
    SkidTrail* trail() const { return trail_.Get(); }
    ParticleSystem* smoke(int wheel) const { return smoke_[static_cast<size_t>(wheel)].Get(); }

  private:
    Ref<VehicleController> vehicle_;
    Ref<SkidTrail> trail_;
    std::array<Ref<ParticleSystem>, 4> smoke_;
    std::array<int, 4> last_{-1, -1, -1, -1};
};

}  // namespace dg
