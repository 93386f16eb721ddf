#pragma once

#include <memory>

namespace dg {

class GeneratorParams;
class Mesh;

// The open world's mesh generators (mesh files name them with their parameters).
// "building": size [w, h, d], style 0 ... 9 (or the shed cell), shop -1 ... 2, far (one quad a face).
std::shared_ptr<Mesh> GenerateBuilding(const GeneratorParams& p);
// "road": a straight two-lane road along z, length and width; sub-meshes asphalt, paint (edge lines and a
// dashed centre line), unless markings is false.
std::shared_ptr<Mesh> GenerateRoad(const GeneratorParams& p);
// "parkingBays": the painted lines of `rows` (1 or 2, back to back) of `bays` bays, bayWidth by bayDepth.
std::shared_ptr<Mesh> GenerateParkingBays(const GeneratorParams& p);
// "pavement": a raised slab of size [w, d] and height with kerbs; sub-meshes paving, kerb stone and, with a
// walk width, the yard inside the walk.
std::shared_ptr<Mesh> GeneratePavement(const GeneratorParams& p);
// "terrain": the countryside height field (TerrainShape's parameters) and part "all" (sub-meshes grass,
// dirt, sand), "ground" (grass and dirt) or "sand".
std::shared_ptr<Mesh> GenerateTerrain(const GeneratorParams& p);
// "ramp": length, width, height; curve 0 is a straight wedge, 1 a kicker that steepens towards its lip.
std::shared_ptr<Mesh> GenerateRamp(const GeneratorParams& p);
// "tree": height, kind "pine" or "round"; sub-meshes trunk, leaves.
std::shared_ptr<Mesh> GenerateTree(const GeneratorParams& p);
// "rock": radius, seed.
std::shared_ptr<Mesh> GenerateRock(const GeneratorParams& p);
// "streetLamp": height, arm; sub-meshes pole, lamp head.
std::shared_ptr<Mesh> GenerateStreetLamp(const GeneratorParams& p);

void RegisterWorldGenerators();

}  // namespace dg
