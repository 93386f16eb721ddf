#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"

namespace dg {

class GeneratorParams;

// Rim scale by tyre size ID: "010" 1.21, "020" 1.17, "030" 1.09, "040" 1.0, "050" 0.9, "060" 0.8,
// "070" 0.75, anything else 1.0. A rim of scale s fills a tyre of that size.
float RimScaleForTyreSize(std::string_view tyreSizeId);
// "010" ... "070".
const std::vector<std::string>& TyreSizeIds();

// Bead-seat radius of a rim at scale 1 (an 18-inch rim), and the tyres' outer radius.
inline constexpr float kRimRadius = 0.229f;
inline constexpr float kTyreRadius = 0.33f;

// A tyre around the X axis, centred on the origin: its outer radius stays `radius` whatever the size,
// its bead hugs a rim of the size's scale, so a larger rim leaves a lower sidewall.
struct TyreParams {
    std::string size = "040";
    float radius = kTyreRadius;
    float width = 0.225f;
    float rimRadius = kRimRadius;  // bead radius of the scale-1 rim
    std::string tread = "street";  // "street", "sport" (fewer grooves), "offroad" (deep blocks), "slick"
    int segments = 40;
};
// Sub-meshes: 0 tread rubber, 1 sidewall ("CarMaterials/tire_side").
std::shared_ptr<Mesh> BuildTyre(const TyreParams& params);
// The "tyre" generator: {"generator": "tyre", "size": "050", "width": 0.245, "tread": "sport"}.
std::shared_ptr<Mesh> GenerateTyre(const GeneratorParams& params);

}  // namespace dg
