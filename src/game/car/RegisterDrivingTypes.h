#pragma once

namespace dg {

// Registers what drives the game's cars: the small car components, the race kit, the performance operations
// of the game-wide state, the game's vehicle rules and the proving-ground scene.
void RegisterDrivingTypes();

}  // namespace dg
