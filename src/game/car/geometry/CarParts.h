#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"
#include "game/car/geometry/CarBodyParams.h"

namespace dg {

class GeneratorParams;

// Body parts made for one body: the same numbers (a preset and overrides) place and shape them. They are
// in car space, like the body: hang them on the car's parts parent with no offset.

// Bonnets: "stock" (the body's own panel), "vented" (two louvred vents), "scooped" (an air scoop),
// "carbon" (the panel in sub-mesh 1 for a carbon-fibre material). They sit a few millimetres proud of the
// body's bonnet panel and are closed slabs.
const std::vector<std::string>& HoodStyleNames();
// Sub-meshes: 0 bonnet paint ("CarMaterials/carpaint_hood", vinyl uvs as on the body), 1 black trim or
// carbon.
std::shared_ptr<Mesh> BuildHood(const CarBodyParams& body, std::string_view style);
// The "hood" generator: {"generator": "hood", "preset": "muscle", "style": "scooped"}.
std::shared_ptr<Mesh> GenerateHood(const GeneratorParams& params);

// Spoilers at the body's spoiler mount: "lip" (a small kick on the boot lid's edge), "ducktail" (a larger
// swept kick), "wing" (an aerofoil on two stands), "gt" (a wide aerofoil on swan necks with end plates).
const std::vector<std::string>& SpoilerShapeNames();
// Sub-meshes: 0 spoiler paint ("CarMaterials/carpaint_spoiler"), 1 black trim (stands, end plates).
std::shared_ptr<Mesh> BuildSpoiler(const CarBodyParams& body, std::string_view shape);
// The "spoiler" generator: {"generator": "spoiler", "preset": "coupe", "shape": "gt"}.
std::shared_ptr<Mesh> GenerateSpoiler(const GeneratorParams& params);

}  // namespace dg
