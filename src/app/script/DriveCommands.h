#pragma once

namespace dg {

// Registers the driving command of the script runner:
//   drive toward OBJECT SECONDS [KMH]   the keys steer the player's car at an object and hold a speed
void RegisterDriveCommands();

}  // namespace dg
