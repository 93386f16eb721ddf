/*
 * Ties each generator function to the type name under which mesh files ask for it; the strings are
 * therefore part of the content format, and renaming one means changing the files that use it.
 */
#include "engine/render/MeshGenerators.h"
#include "game/play/geometry/WorldMeshes.h"

namespace dg {

void RegisterWorldGenerators() {
    MeshGenerators::Register("building", GenerateBuilding);
    MeshGenerators::Register("road", GenerateRoad);
    MeshGenerators::Register("pavement", GeneratePavement);
    MeshGenerators::Register("parkingBays", GenerateParkingBays);
    MeshGenerators::Register("terrain", GenerateTerrain);
    MeshGenerators::Register("ramp", GenerateRamp);
    MeshGenerators::Register("tree", GenerateTree);
    MeshGenerators::Register("rock", GenerateRock);
    MeshGenerators::Register("streetLamp", GenerateStreetLamp);
}

}  // namespace dg
