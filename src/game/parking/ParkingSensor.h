#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class ParkingManager;

// One of a bay's six sensors: sees the car while the car's footprint covers the sensor's point, and tells
// the level controller when that changes (so a flag set by other means holds until the car moves over).
class ParkingSensor final : public Component {
  public:
    int flag = 0;  // 0 t0, 1 t1, 2 t2, 3 t3, 4 tFront, 5 tBack
    // The car's footprint around its root (m): half its width and half its length.
    float halfWidth = 0.95f;
    float halfLength = 2.25f;
    bool seen = false;
    Ref<ParkingManager> manager;

    void FixedUpdate() override;
    static void Reflect();
};

}  // namespace dg
