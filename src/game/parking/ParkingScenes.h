#pragma once

#include <string_view>

namespace dg::parking {

// The level menu, and the scene that shows the level "LevelIDSelected".
inline constexpr std::string_view kMenuScene = "Parking";
inline constexpr std::string_view kLevelScene = "ParkingLevel";

void RegisterParkingScenes();

}  // namespace dg::parking
