#pragma once

namespace dg {

// Registers the development scenes (the proving ground, the showcase) and the stand-ins for scenes the game
// does not have yet.
void RegisterDevTypes();

}  // namespace dg
