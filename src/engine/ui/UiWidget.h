#pragma once

#include <array>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/UiAnchor.h"
#include "engine/ui/UiRect.h"

namespace dg {

class ImageSource;

enum class UiTextureKind : uint8_t {
    None,     // a solid colour
    Sprite,   // a sprite atlas image (RGBA)
    Font,     // a font atlas: one coverage channel, tinted by the colour
    Texture,  // any other image, render textures included
};

// A quad in the widget's local space (virtual pixels): corners in order, texture coordinates with
// v = 0 at the top row of the image. Degenerate quads (two equal corners) are triangles.
struct UiLocalQuad {
    std::array<Vec2, 4> position;
    std::array<Vec2, 4> uv;
};

// The base of everything drawn or touched in the UI: a rectangle of `width` x `height` virtual pixels
// around the pivot (0,0 bottom-left, 0.5,0.5 centre), a colour, a depth within its panel and optional
// anchors. A widget with `hitArea` receives pointer events; a bare UiWidget draws nothing, so it serves
// as an invisible touch area.
class UiWidget : public UiRect {
  public:
    float width = 100.0f;
    float height = 100.0f;
    Vec2 pivot{0.5f};
    int depth = 0;
    Color color = Color::White();
    bool hitArea = false;
    UiAnchor anchor;

    float localAlpha() const override { return color.a; }
    void SetLocalAlpha(float a) override { color.a = a; }
    UiWidget* asWidget() override { return this; }
    void OnEnable() override { anchorPending_ = true; }

    // The rectangle in local space: bottom-left and top-right corners.
    Vec2 localMin() const { return {-pivot.x * width, -pivot.y * height}; }
    Vec2 localMax() const { return {(1.0f - pivot.x) * width, (1.0f - pivot.y) * height}; }
    // Places anchored edges again at the next layout pass (after moving an anchored widget's parent).
    void UpdateAnchors() { anchorPending_ = true; }

    // --- drawing: what the renderer reads after a layout pass ---
    virtual UiTextureKind textureKind() const { return UiTextureKind::None; }
    virtual const ImageSource* texture() const { return nullptr; }
    // Appends this widget's quads in local space; a bare widget has none.
    virtual void AppendGeometry(std::vector<UiLocalQuad>& /*out*/) const {}
    // Called by the layout pass before corners are computed (labels lay out their text here).
    virtual void PrepareLayout() {}

    // Colour with the inherited alpha.
    Color finalColor() const { return {color.r, color.g, color.b, finalAlpha_}; }
    // Corners bottom-left, bottom-right, top-right, top-left: in world space and in screen pixels.
    const std::array<Vec3, 4>& worldCorners() const { return worldCorners_; }
    const std::array<Vec2, 4>& screenCorners() const { return screenCorners_; }
    Vec2 screenCenter() const { return (screenCorners_[0] + screenCorners_[2]) * 0.5f; }
    // Local space to screen pixels (x, y of the result).
    const Mat4& localToScreen() const { return localToScreen_; }
    // The clip rectangle in screen pixels (x0, y0, x1, y1), when a panel above clips.
    bool clipped() const { return clipped_; }
    const Vec4& clipRect() const { return clipRect_; }
    int panelDepth() const { return panelDepth_; }
    // Position in the draw order of the last pass: higher draws later (on top).
    int drawOrder() const { return drawOrder_; }
    // Whether a screen point lies on the widget and inside its clip rectangle.
    bool ContainsScreenPoint(Vec2 p) const;

  protected:
    friend class UiLayout;
    std::array<Vec3, 4> worldCorners_{};
    std::array<Vec2, 4> screenCorners_{};
    Mat4 localToScreen_{1.0f};
    Vec4 clipRect_{0.0f};
    bool clipped_ = false;
    int panelDepth_ = 0;
    int drawOrder_ = 0;
    int traversal_ = 0;
    bool anchorPending_ = true;
    Vec2 anchorScreen_{0.0f};
};

}  // namespace dg
