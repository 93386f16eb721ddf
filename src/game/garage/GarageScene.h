#pragma once

namespace dg::garage {

// Registers the garage's scenes: "MainGarage", and the shop entrances
// "CarShop" (opens on the showroom) and "TuningShop" (opens on the upgrades). The play scene sends the
// player to a shop by loading the loading scene with one of these names as the scene to load.
void RegisterGarageScenes();

}  // namespace dg::garage
