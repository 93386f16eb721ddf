#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class ParkingManager;

// An obstacle of a parking level: a hit by the car counts once, then the obstacle (and every other one)
// ignores the car for 3 s, so one scrape is one hit.
class CollisionItem final : public Component {
  public:
    Ref<ParkingManager> manager;
    float pausedUntil = -1.0f;
    // Shared by every obstacle of the level ("Collided").
    static float collidedUntil;

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
    // The car hit this obstacle (also reachable by name, for scripts).
    void CarHit();
    static void Reflect();
};

}  // namespace dg
