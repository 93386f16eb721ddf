#pragma once

namespace dg {

// Registers the game-wide state, the scene flow's components and the game's scenes.
void RegisterCoreTypes();

}  // namespace dg
