#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace dg {

// A vinyl overlay drawn in code. Files ".vinyl" hold one as JSON:
//   {"pattern": "flames", "seed": 7, "size": [512, 256], "scale": 1.0, "colors": [[1, 0.8, 0.1], ...]}
// All but "pattern" are optional. The picture follows the car bodies' vinyl layout (u from the nose to
// the tail; v from the roof's centre line (0) out to the shoulder (0.35) and down the flank (1)); alpha
// is where the vinyl paints. Single-colour patterns are white, for the material's "_OverlayColor" to
// tint; "colors" recolours any pattern.
struct VinylDesc {
    std::string pattern = "none";
    uint32_t seed = 1;
    int width = 512;
    int height = 256;
    float scale = 1.0f;  // feature size
    std::vector<Color> colors;
};

// Every pattern name, and the families of the resource folder ("Vinyls/<family>/<NNN>").
const std::vector<std::string>& VinylPatternNames();
const std::vector<std::string>& VinylFamilyNames();

// Throws ContentError for a malformed description or an unknown pattern.
VinylDesc ParseVinylSpec(const nlohmann::json& json);
// The same seed and numbers always give the same pixels.
std::shared_ptr<Texture> MakeVinylTexture(const VinylDesc& desc);

// Lets Resources load ".vinyl" files as textures.
void RegisterVinylLoader();

}  // namespace dg
