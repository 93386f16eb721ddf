#pragma once

namespace dg {

// Registers the race kit's drive-model components.
void RegisterRaceTypes();

}  // namespace dg
