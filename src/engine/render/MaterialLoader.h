#pragma once

#include <memory>
#include <string_view>

namespace dg {

class Material;

// Reads a material file:
//   {"shader": "DriftGarage/CarPaint",
//    "properties": {"_Color": [0.8, 0.1, 0.1, 1], "_Glossiness": 0.9, "_MainTex": "Textures/Paint"},
//    "renderQueue": 2000}
// Colours and vectors are lists of numbers, floats numbers, textures resource paths (or null). An unknown
// shader, a property the shader does not offer, or a value of the wrong kind throws ContentError.
std::shared_ptr<Material> ParseMaterial(std::string_view text);

// Registers the loaders for ".mat", ".mesh" and image files with the resource folder.
void RegisterRenderLoaders();

}  // namespace dg
