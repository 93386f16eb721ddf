#pragma once

#include <array>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Bounds.h"
#include "game/car/geometry/CarBodyParams.h"

namespace dg {

// The points a car prefab hangs its pieces on, for a body made from the same numbers. Car space, metres.
// Pairs run left (x < 0) then right; wheels and indicators in the wheel order front left, front right,
// rear left, rear right.
struct CarAnchors {
    std::array<Vec3, 4> wheels{};  // wheel centres at stock ride height
    float wheelScale = 1.0f;       // wheelRadius over the shared tyres' radius: scale the wheel anchors by it
    std::array<Vec3, 2> headLights{};  // lens-flare points, 1 cm in front of the lenses
    std::array<Vec3, 2> brakeLights{};
    std::array<Vec3, 2> reverseLights{};
    std::array<Vec3, 4> indicators{};  // outer ends of the head and tail lamps
    std::vector<Vec3> exhausts;        // pipe tips (one on the left, or one each side)
    Vec3 cameraTarget{0.0f};           // the child "c" the vehicle camera follows
    Vec3 hoodCamera{0.0f};             // on the bonnet, in front of the windscreen
    Vec3 insideCamera{0.0f};           // the driver's eyes (left-hand drive)
    Vec3 spoilerMount{0.0f};           // middle of the boot lid's back edge, or of the roof's back edge
    Vec3 roofScoop{0.0f};              // middle of the roof (of the rear deck on an open car)
    Vec3 mirrors[2]{};                 // mirror housings
    Bounds collider;                   // the lower body: the chassis collider
    Bounds cabinCollider;              // the cabin above it (empty on an open car)
};

CarAnchors ComputeCarAnchors(const CarBodyParams& params);

}  // namespace dg
