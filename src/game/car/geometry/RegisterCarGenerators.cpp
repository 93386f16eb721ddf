/*
 * Ties the names that mesh descriptions use to the functions that build car geometry, and adds the
 * vinyl texture loader along with them. The strings are lookup keys, so renaming one cuts off the
 * content that still asks for the old name.
 */
#include "game/car/geometry/RegisterCarGenerators.h"

#include "engine/render/MeshGenerators.h"
#include "game/car/geometry/BrakeMeshes.h"
#include "game/car/geometry/CarBodyMesh.h"
#include "game/car/geometry/CarInterior.h"
#include "game/car/geometry/CarParts.h"
#include "game/car/geometry/RimMesh.h"
#include "game/car/geometry/TyreMesh.h"
#include "game/car/geometry/VinylPatterns.h"

namespace dg {

void RegisterCarGenerators() {
    MeshGenerators::Register("carBody", GenerateCarBody);
    MeshGenerators::Register("carInterior", GenerateCarInterior);
    MeshGenerators::Register("rim", GenerateRim);
    MeshGenerators::Register("tyre", GenerateTyre);
    MeshGenerators::Register("brakeDisc", GenerateBrakeDisc);
    MeshGenerators::Register("caliper", GenerateCaliper);
    MeshGenerators::Register("hood", GenerateHood);
    MeshGenerators::Register("spoiler", GenerateSpoiler);
    RegisterVinylLoader();
}

}  // namespace dg
