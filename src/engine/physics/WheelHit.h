#pragma once

#include "engine/math/Math.h"

namespace dg {

class Collider;

// The ground contact of a wheel in the last physics step.
struct WheelHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec3 forwardDir{0.0f, 0.0f, 1.0f};
    Vec3 sidewaysDir{1.0f, 0.0f, 0.0f};
    // Normal load (N).
    float force = 0.0f;
    // Negative while the tyre drives the car, positive while it brakes; about 1 for a locked wheel.
    float forwardSlip = 0.0f;
    // Sideways sliding over rolling speed (about the slip angle, in radians, when small).
    float sidewaysSlip = 0.0f;
    Collider* collider = nullptr;
};

}  // namespace dg
