#pragma once

#include "engine/math/Math.h"
#include "engine/ui/UiRect.h"

namespace dg {

// Groups widgets: its alpha multiplies into everything under it, its depth orders it against other
// panels (widgets of a deeper panel draw above), and it may clip its content to a rectangle.
class UiPanel : public UiRect {
  public:
    float alpha = 1.0f;
    int depth = 0;
    bool clipping = false;
    // The clip rectangle in the panel's local space (virtual pixels): centre and size. A scroll view
    // moving the panel shifts clipOffset the other way so the window stays in place.
    Vec2 clipCenter{0.0f};
    Vec2 clipSize{100.0f};
    Vec2 clipOffset{0.0f};

    float localAlpha() const override { return alpha; }
    void SetLocalAlpha(float a) override { alpha = a; }
    UiPanel* asPanel() override { return this; }
    // The clip window's centre in the panel's local space.
    Vec2 clipWindowCenter() const { return clipCenter + clipOffset; }
};

}  // namespace dg
