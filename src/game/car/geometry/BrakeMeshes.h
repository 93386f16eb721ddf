#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace dg {

class GeneratorParams;

// Brake parts around the X axis, centred on the wheel centre like the rim, behind the rim's spokes. Both
// fit inside the smallest rim (size "070", scale 0.75).
struct BrakeDiscParams {
    float radius = 0.14f;
    float thickness = 0.026f;
    float offset = 0.035f;  // x of the disc's middle (inboard of the rim face)
    float hatRadius = 0.075f;
    float hatDepth = 0.022f;  // how far the hat stands out toward the rim
};
// Sub-meshes: 0 friction ring ("CarMaterials/disk"), 1 hat ("CarMaterials/diskDiffuse").
std::shared_ptr<Mesh> BuildBrakeDisc(const BrakeDiscParams& params);
std::shared_ptr<Mesh> GenerateBrakeDisc(const GeneratorParams& params);

// A caliper gripping the disc's edge, for a left-hand wheel (the car mirrors the right-hand ones).
struct CaliperParams {
    float discRadius = 0.14f;
    float discThickness = 0.026f;
    float offset = 0.035f;
    float angle = -48.0f;  // degrees from the top toward the front (negative: behind the axle)
    float span = 56.0f;    // degrees of disc it covers
};
// Sub-meshes: 0 caliper paint ("CarMaterials/caliper").
std::shared_ptr<Mesh> BuildCaliper(const CaliperParams& params);
std::shared_ptr<Mesh> GenerateCaliper(const GeneratorParams& params);

}  // namespace dg
