#pragma once

namespace dg {

// The development scene "TrafficGrid": the generated grid city with traffic, the player's test car lapping
// it, under the sky at the game's hour (for pictures of busy junctions by day and by night).
void RegisterTrafficGridScene();

}  // namespace dg
