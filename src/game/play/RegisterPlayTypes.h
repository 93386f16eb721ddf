#pragma once

namespace dg {

// Registers the play scene's components and publishes its icons.
void RegisterPlayTypes();

}  // namespace dg
