#pragma once

namespace dg {

// Registers every game component type and the game-wide state with the reflection registry, and the
// game's scenes with the scene manager. Safe to call more than once.
void RegisterGameTypes();

}  // namespace dg
