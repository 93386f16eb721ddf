#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/render/Mesh.h"
#include "game/car/geometry/CarBodyParams.h"
#include "game/car/geometry/CarBodyZones.h"

namespace dg {

class GeneratorParams;

// A generated car body: the mesh (sub-meshes in CarBodyZone order) and, per zone, how many of its
// indices (from the zone's start) belong to the closed shell; the rest are details laid on the shell
// (lamps, grille, mirrors, exhaust tips, rails, seats).
struct CarBodyMesh {
    std::shared_ptr<Mesh> mesh;
    std::array<uint32_t, kCarBodyZoneCount> shellIndexCount{};
};

CarBodyMesh BuildCarBody(const CarBodyParams& params);

// The "carBody" mesh generator: {"generator": "carBody", "preset": "muscle", "length": 4.9, ...}.
std::shared_ptr<Mesh> GenerateCarBody(const GeneratorParams& params);

}  // namespace dg
