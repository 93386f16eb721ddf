#pragma once

#include <memory>

namespace dg {

class UiAtlas;

// The garage's sprites, drawn in code into one image ("UI/GarageIconsImage") with its atlas: a rounded
// panel, a disc, a bar, arrows, and icons for cash, diamonds, lock, upgrades, paint, settings, maps,
// back, play, rims, a star, a tick and a car, plus the colour picker's hue strip and ramps.
std::shared_ptr<UiAtlas> GarageIconAtlas();

}  // namespace dg
