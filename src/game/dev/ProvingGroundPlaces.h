#pragma once

#include "engine/core/Component.h"

namespace dg {

// Development help on the proving ground: puts the player's car at a named feature, as a car reset would,
// so scripts can start a run-up, a drift or a jump where the feature is.
class ProvingGroundPlaces : public Component {
  public:
    // Places the car at (x, z) on the ground, its nose turned `yawDegrees` from +z, moving at `speedKmh`.
    void PlaceCar(float x, float z, float yawDegrees, float speedKmh);
    // Thirty metres before the launch ramp, at `speedKmh`, heading up it.
    void BeforeLaunchRamp(float speedKmh);
    static void Reflect();
};

}  // namespace dg
