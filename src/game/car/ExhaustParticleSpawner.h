#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace dg {

class Prefab;

// Puffs of exhaust, spawned by the car's animation events; none in the garage scenes.
class ExhaustParticleSpawner : public Component {
  public:
    // The puff to copy (a prefab, so the copy is made from data).
    std::shared_ptr<Prefab> exhaustParticle;
    void SpawnParticle();
};

}  // namespace dg
