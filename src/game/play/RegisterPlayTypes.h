#pragma once

namespace dg {

// Registers the play scene's components (the controller and its capabilities, the world's set-up, placement
// markers and mesh generators) and publishes its icons.
void RegisterPlayTypes();

}  // namespace dg
