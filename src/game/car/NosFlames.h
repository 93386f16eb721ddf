#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class ParticleSystem;
class VehicleController;

// Flames from the exhaust tips while the car boosts. Sits on the play car; it lights one flame at each
// exhaust smoke emitter the car has.
class NosFlames : public Component {
  public:
    float flamesPerSecond = 90.0f;

    void Start() override;
    void LateUpdate() override;
    bool burning() const { return burning_; }

  private:
    Ref<VehicleController> vehicle_;
    std::array<Ref<ParticleSystem>, 2> flames_;
    bool burning_ = false;
};

}  // namespace dg
