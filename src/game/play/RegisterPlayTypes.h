#pragma once

namespace dg {

// The play scene's world set-up components, the world's placement markers and mesh generators.
void RegisterPlayTypes();

}  // namespace dg
