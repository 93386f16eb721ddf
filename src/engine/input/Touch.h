#pragma once

#include "engine/math/Math.h"

namespace dg {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger on the screen (or the mouse, as pointer kMouseFingerId). Positions are screen pixels with
// the origin at the bottom-left corner and y going up.
struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};
    Vec2 deltaPosition{0.0f};  // since the previous frame
    TouchPhase phase = TouchPhase::Stationary;
};

inline constexpr int kMouseFingerId = -1;

}  // namespace dg
