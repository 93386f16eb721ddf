#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"
#include "game/car/geometry/TyreMesh.h"

namespace dg {

class GeneratorParams;

// A wheel rim around the X axis, centred on the origin, its face looking toward -X: on the car's left
// wheels (unturned) the face looks outward, and the right wheels are turned 180 degrees about Y. At scale
// 1 it fills a tyre of size "040"; the car scales it (1, s, s) for other sizes.
struct RimParams {
    std::string design = "fiveStar";
    float radius = kRimRadius;  // bead seat (where the tyre sits)
    float width = 0.20f;
    int spokes = 5;
    float spokeWidth = 0.05f;     // at the hub, metres
    float spokeWidthRim = 0.06f;  // at the rim
    float twist = 0.0f;           // radians a spoke turns from hub to rim
    float split = 0.0f;           // radians between the two halves of a split spoke at the rim
    float splitStart = 0.0f;      // where along the spoke the split begins (0 hub ... 1 rim)
    bool crossed = false;         // a second set of spokes twisted the other way (mesh)
    float concave = 0.025f;       // how far the hub sits behind the spoke ends
    float dish = 0.012f;          // how far the spoke ends sit behind the lip
    float holeRadius = 0.0f;      // > 0: a solid disc with one round hole per spoke gap
    float holeCentre = 0.15f;
    int lugs = 5;
    int segments = 28;
};

// The ten designs: "straight", "fiveStar", "split", "twisted", "mesh", "disc", "dish", "multi",
// "turbine", "steelie" (and "ySpoke").
const std::vector<std::string>& RimDesignNames();
// A design's numbers; throws ContentError for an unknown name.
RimParams RimDesign(std::string_view name);

// Sub-meshes: 0 rim paint (lip, barrel, spokes, hub), 1 lug nuts and centre cap.
std::shared_ptr<Mesh> BuildRim(const RimParams& params);
// The "rim" generator: {"generator": "rim", "design": "mesh", "spokes": 12, ...}.
std::shared_ptr<Mesh> GenerateRim(const GeneratorParams& params);

}  // namespace dg
