#pragma once

namespace dg::world_clock {

// How fast the sky's hour runs while the player drives: one game hour per real minute, so a drive sees
// dusk and night. Menus stop it with the time scale. The one place that sets the rate.
inline constexpr float kGameHoursPerSecond = 1.0f / 60.0f;

}  // namespace dg::world_clock
