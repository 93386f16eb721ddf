#pragma once

#include "engine/core/FieldTraits.h"
#include "engine/math/Math.h"

namespace dg {

enum class UiAnchorTarget { None, Parent, Screen };

// Ties a widget's edges to its parent's rectangle or to the screen: each edge sits at a fraction of the
// target (min for the left/bottom edges, max for the right/top ones) plus an offset in virtual pixels.
// min == max on an axis keeps the widget's size on it; min 0, max 1 stretches it. Anchored to the screen,
// a widget stays at its edge or corner whatever the window's aspect ratio.
struct UiAnchor {
    UiAnchorTarget target = UiAnchorTarget::None;
    Vec2 min{0.5f};
    Vec2 max{0.5f};
    Vec2 offsetMin{0.0f};
    Vec2 offsetMax{0.0f};
    // false: placed when the widget is enabled and when the screen changes size, so it can be moved
    // (a position tween) in between.
    bool everyFrame = true;
};

// {"to": "parent" | "screen" | "none", "min": [x, y], "max": [x, y], "offsetMin": [x, y],
//  "offsetMax": [x, y], "everyFrame": true}
template <>
struct FieldTraits<UiAnchor> {
    static constexpr const char* kName = "anchor";
    static void Read(const nlohmann::json& j, UiAnchor& out, FieldReadContext& ctx);
    static nlohmann::json Write(const UiAnchor& a);
};

}  // namespace dg
