#pragma once

namespace dg {

// Registers the car subsystem: its components, car generators and control sprites, the car operations of the
// game-wide state, the game's vehicle rules and the catalogue's car levels.
void RegisterCarTypes();

}  // namespace dg
