#pragma once

namespace dg {

// Registers the advertising command of the script runner:
//   ads PROVIDER   videos from then on come from "desktop" (the game's own card) or "null" (none)
void RegisterAdsCommands();

}  // namespace dg
