/*
 * Flattens the laid-out widgets into one array of screen-space quads and a list of draw commands
 * over it. Build runs the layout first, since corners, clip rectangles and matrices are read from
 * its results, then walks the widgets in order and merges neighbours that share the same drawing
 * state.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRoot.h"

namespace dg {
namespace {

// Compares the bounding box of the widget's corners with the clip rectangle, so a rotated widget
// may be kept although no part of it shows. An empty clip rectangle hides everything.
bool OutsideClip(const UiWidget& w) {
    if (!w.clipped()) return false;
    const Vec4& c = w.clipRect();
    if (c.z <= c.x || c.w <= c.y) return true;
    Vec2 lo = w.screenCorners()[0], hi = lo;
    for (const Vec2& p : w.screenCorners()) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return hi.x < c.x || hi.y < c.y || lo.x > c.z || lo.y > c.w;
}

}  // namespace

void UiDrawList::Build() {
    UiLayout::Run(widgets_);
    quads_.clear();
    commands_.clear();
    screen_ = UiRoot::screenSize();
    for (UiWidget* w : widgets_) {
        if (w->finalAlpha() <= 0.0f || OutsideClip(*w)) continue;
        local_.clear();
        w->AppendGeometry(local_);
        // Checked before a command is opened, so no command ends up without quads.
        if (local_.empty()) continue;
        const UiTextureKind kind = w->textureKind();
        const ImageSource* tex = w->texture();
        const bool clipped = w->clipped();
        const Vec4 clip = clipped ? w->clipRect() : Vec4(0.0f);
        // Only the last command is compared, as reaching further back would break the drawing
        // order: textures A, B, A give three commands.
        if (commands_.empty() || commands_.back().kind != kind || commands_.back().texture != tex ||
            commands_.back().clipped != clipped || commands_.back().clip != clip) {
            UiDrawCommand c;
            c.kind = kind;
            c.texture = tex;
            c.clipped = clipped;
            c.clip = clip;
            c.firstQuad = static_cast<uint32_t>(quads_.size());
            commands_.push_back(c);
        }
        const Mat4& m = w->localToScreen();
        const Color color = w->finalColor();
        for (const UiLocalQuad& q : local_) {
            UiDrawQuad d;
            for (size_t i = 0; i < 4; ++i) {
                const Vec4 s = m * Vec4(q.position[i], 0.0f, 1.0f);
                d.v[i] = {Vec2(s.x, s.y), q.uv[i]};
            }
            d.color = color;
            quads_.push_back(d);
        }
        // Recounted over the whole run after each widget: a run that starts at quad 4 has 5 quads
        // once the array holds 9.
        commands_.back().quadCount = static_cast<uint32_t>(quads_.size()) - commands_.back().firstQuad;
    }
}

}  // namespace dg
