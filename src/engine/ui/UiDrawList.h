#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/UiWidget.h"

namespace dg {

class ImageSource;

// A corner of a quad: screen pixels (origin bottom-left, y up) and texture coordinates (v = 0 at the
// image's top row).
struct UiDrawVertex {
    Vec2 position{0.0f};
    Vec2 uv{0.0f};
};

// Draw as two triangles (0, 1, 2) and (0, 2, 3); quads may be degenerate (triangles), winding varies.
// The colour is straight (not premultiplied) with the inherited alpha.
struct UiDrawQuad {
    std::array<UiDrawVertex, 4> v;
    Color color;
};

// A run of quads sharing one texture and one clip rectangle, in drawing order (back to front).
struct UiDrawCommand {
    UiTextureKind kind = UiTextureKind::None;
    const ImageSource* texture = nullptr;  // null: solid colour (or an atlas without an image)
    bool clipped = false;
    Vec4 clip{0.0f};  // screen pixels x0, y0, x1, y1 (a scissor rectangle)
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
};

// What the renderer draws for the UI: every visible widget of every root as quads in screen pixels,
// back to front. Build() once per frame after the late updates; the arrays are reused, so a warm list
// does not allocate.
class UiDrawList {
  public:
    void Build();
    const std::vector<UiDrawQuad>& quads() const { return quads_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }
    // The widgets drawn, in order (valid for the frame).
    const std::vector<UiWidget*>& widgets() const { return widgets_; }
    Vec2 screenSize() const { return screen_; }

  private:
    std::vector<UiWidget*> widgets_;
    std::vector<UiLocalQuad> local_;
    std::vector<UiDrawQuad> quads_;
    std::vector<UiDrawCommand> commands_;
    Vec2 screen_{0.0f};
};

}  // namespace dg
