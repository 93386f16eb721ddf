#pragma once

#include "engine/math/Color.h"

namespace dg::play_colors {

// Choice buttons of the play menus: the selected one and the others.
inline constexpr Color kActivated{1.0f, 0.55f, 0.1f, 1.0f};
inline constexpr Color kDefault{0.2f, 0.22f, 0.26f, 1.0f};
// A car button that is off.
inline constexpr Color kOff{0.45f, 0.45f, 0.47f, 1.0f};

}  // namespace dg::play_colors
