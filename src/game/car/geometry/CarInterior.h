#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "game/car/geometry/CarBodyParams.h"

namespace dg {

class GeneratorParams;

// The dark inside of a closed cabin: a solid that fills the greenhouse a few centimetres inside its glass
// and roof, so that through the windows one sees an interior instead of the far side's inner faces. Empty
// for an open car (the roadster's cockpit has its own seats). One sub-mesh ("CarMaterials/interior").
std::shared_ptr<Mesh> BuildCarInterior(const CarBodyParams& body);
// The "carInterior" generator: {"generator": "carInterior", "preset": "sedan", ...body numbers}.
std::shared_ptr<Mesh> GenerateCarInterior(const GeneratorParams& params);

}  // namespace dg
