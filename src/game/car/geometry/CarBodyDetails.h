#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "game/car/geometry/CarBodyShape.h"
#include "engine/render/ZoneMeshBuilder.h"

namespace dg {

// Where the small things on a body go, in car space (right-hand side where there are two).
struct CarBodyDetailPlaces {
    Vec3 headLight{0.0f}, tailLight{0.0f}, reverseLight{0.0f};
    Vec3 frontIndicator{0.0f}, rearIndicator{0.0f};
    Vec3 mirror{0.0f};
    std::vector<Vec3> exhausts;  // tip centres
};
CarBodyDetailPlaces PlaceCarBodyDetails(const CarBodyShape& shape);

// Lamps, grille, intakes, mirrors, exhaust tips, roof rails and seats laid on a body's shell.
void AddCarBodyDetails(const CarBodyShape& shape, ZoneMeshBuilder& out);

}  // namespace dg
