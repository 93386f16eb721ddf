/*
 * Turns each root's object tree into placed widgets and a sorted draw list. Run prepares a Context
 * from the root, and Visit passes it by value down the tree, so alpha, clip rectangle, panel depth
 * and anchor rectangle flow from parent to child but not between siblings. Results go into private
 * fields of the panels and widgets. A parent has to be placed before its children, because their
 * anchors and matrices build on it. ContainsScreenPoint reads the corners and clip rectangle
 * stored here, so it answers for the last pass.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiWidget.h"

namespace dg {

struct UiLayout::Context {
    const UiRoot* root = nullptr;
    Mat4 worldToScreen{1.0f};
    Vec2 screen{0.0f};
    float alpha = 1.0f;
    int panelDepth = 0;
    // The clip rectangle below has a meaning only while this is true.
    bool clipped = false;
    Vec4 clip{0.0f};
    // The rectangle a child anchored to its parent follows: world bottom-left and top-right.
    Vec3 parentMin{0.0f};
    Vec3 parentMax{0.0f};
    Vec3 screenMin{0.0f};
    Vec3 screenMax{0.0f};
};

namespace {

Vec2 ToScreen(const Mat4& m, const Vec3& world) {
    const Vec4 s = m * Vec4(world, 1.0f);
    return {s.x, s.y};
}

// A rectangle is stored as x, y for the minimum and z, w for the maximum. The first point seeds
// the result, so n must be at least 1.
Vec4 Bounds(const Vec2* p, int n) {
    Vec4 b(p[0].x, p[0].y, p[0].x, p[0].y);
    for (int i = 1; i < n; ++i) {
        b.x = std::min(b.x, p[i].x);
        b.y = std::min(b.y, p[i].y);
        b.z = std::max(b.z, p[i].x);
        b.w = std::max(b.w, p[i].y);
    }
    return b;
}

// Disjoint rectangles give a minimum above the maximum: x ranges 0..10 and 20..30 become 20..10.
// ContainsScreenPoint then rejects every point, so such a widget cannot be hit.
Vec4 Intersect(const Vec4& a, const Vec4& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

// Works in the space of the widget's parent, where its local position is set. With a target from
// -100 to 100, anchors 0 and 1 and offsets 10 and -10, the widget spans -90 to 90: width 180 at
// scale 1, and position 0 with a pivot of 0.5.
void ApplyAnchor(UiWidget& w, const Vec3& targetMin, const Vec3& targetMax) {
    const UiAnchor& a = w.anchor;
    Transform& t = w.transform();
    const Transform* parent = t.parent();
    const Vec3 lo = parent ? parent->InverseTransformPoint(targetMin) : targetMin;
    const Vec3 hi = parent ? parent->InverseTransformPoint(targetMax) : targetMax;
    const Vec2 size(hi.x - lo.x, hi.y - lo.y);
    const Vec2 min = Vec2(lo.x, lo.y) + a.min * size + a.offsetMin;
    const Vec2 max = Vec2(lo.x, lo.y) + a.max * size + a.offsetMax;
    const Vec3 scale = t.localScale();
    // The span is in parent units and the width in the widget's own, so its scale is divided out:
    // a span of 180 at scale 2 needs a width of 90. A scale of zero counts as 1 to avoid dividing
    // by zero.
    w.width = (max.x - min.x) / (scale.x != 0.0f ? scale.x : 1.0f);
    w.height = (max.y - min.y) / (scale.y != 0.0f ? scale.y : 1.0f);
    const Vec2 p = min + w.pivot * (max - min);
    t.SetLocalPosition({p.x, p.y, t.localPosition().z});
}

}  // namespace

bool UiWidget::ContainsScreenPoint(Vec2 p) const {
    if (clipped_ && (p.x < clipRect_.x || p.y < clipRect_.y || p.x > clipRect_.z || p.y > clipRect_.w))
        return false;
    // Inside a convex quad: on the same side of every edge.
    float sign = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = screenCorners_[static_cast<size_t>(i)];
        const Vec2 b = screenCorners_[static_cast<size_t>((i + 1) % 4)];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A point on the line through an edge has no side there, so the other edges decide.
        if (cross == 0.0f) continue;
        if (sign == 0.0f)
            sign = cross;
        else if ((cross > 0.0f) != (sign > 0.0f))
            return false;
    }
    // The sign is still zero only if no edge gave a side, as when the quad has collapsed to a
    // point; that is a miss.
    return sign != 0.0f;
}

void UiLayout::Visit(Transform& t, Context ctx, std::vector<UiWidget*>& out, int& counter) {
    GameObject& o = t.gameObject();
    // Returning here drops the whole subtree. A disabled component is merely passed over below,
    // and the object's children are still visited.
    if (!o.activeSelf() || o.IsBeingDestroyed()) return;
    UiPanel* panel = nullptr;
    UiWidget* widget = nullptr;
    const auto& components = o.components();
    for (size_t i = 1; i < components.size(); ++i) {  // the first is the transform
        Component* c = components[i].get();
        if (!c->enabled()) continue;
        auto* r = dynamic_cast<UiRect*>(c);
        if (!r) continue;
        if (!panel) panel = r->asPanel();
        if (!widget) widget = r->asWidget();
    }
    if (panel) {
        // The panel is handled before the widget, so a widget on the same object already gets this
        // panel's alpha, depth and clip rectangle.
        ctx.alpha *= panel->alpha;
        panel->finalAlpha_ = ctx.alpha;
        ctx.panelDepth = panel->depth;
        if (panel->clipping) {
            const Vec2 c = panel->clipWindowCenter();
            const Vec2 h = panel->clipSize * 0.5f;
            const Vec3 lo = t.TransformPoint({c.x - h.x, c.y - h.y, 0.0f});
            const Vec3 hi = t.TransformPoint({c.x + h.x, c.y + h.y, 0.0f});
            const Vec2 corners[4] = {
                ToScreen(ctx.worldToScreen, lo), ToScreen(ctx.worldToScreen, hi),
                ToScreen(ctx.worldToScreen, t.TransformPoint({c.x + h.x, c.y - h.y, 0.0f})),
                ToScreen(ctx.worldToScreen, t.TransformPoint({c.x - h.x, c.y + h.y, 0.0f}))};
            // The clip rectangle is aligned to the screen axes, so a rotated window clips to its
            // bounding box. That is why all four corners are projected, not just two.
            const Vec4 r = Bounds(corners, 4);
            ctx.clip = ctx.clipped ? Intersect(ctx.clip, r) : r;
            ctx.clipped = true;
            // Children anchored to their parent follow the clip window, unless an enabled widget
            // on this same object replaces the rectangle further down.
            ctx.parentMin = lo;
            ctx.parentMax = hi;
        }
    }
    if (widget) {
        UiWidget& w = *widget;
        if (w.anchor.target != UiAnchorTarget::None) {
            const bool screenChanged = w.anchorScreen_ != ctx.screen;
            // Without one of these reasons the widget keeps the position and size it has, so a
            // one-time anchor does not undo later moves.
            if (w.anchor.everyFrame || w.anchorPending_ || screenChanged) {
                if (w.anchor.target == UiAnchorTarget::Screen)
                    ApplyAnchor(w, ctx.screenMin, ctx.screenMax);
                else
                    ApplyAnchor(w, ctx.parentMin, ctx.parentMax);
                w.anchorPending_ = false;
                w.anchorScreen_ = ctx.screen;
            }
        }
        w.PrepareLayout();
        ctx.alpha *= w.color.a;
        w.finalAlpha_ = ctx.alpha;
        w.panelDepth_ = ctx.panelDepth;
        w.clipped_ = ctx.clipped;
        w.clipRect_ = ctx.clip;
        w.traversal_ = counter++;
        // Read after ApplyAnchor, which may have just moved the transform.
        const Mat4& m = t.localToWorldMatrix();
        w.localToScreen_ = ctx.worldToScreen * m;
        const Vec2 lo = w.localMin(), hi = w.localMax();
        // The corners run around the quad from the bottom-left. ContainsScreenPoint needs
        // neighbours in sequence, and entries 0 and 2 must stay opposite, as they become the
        // children's anchor rectangle.
        const Vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
        // Both matrices are affine: a corner is the origin plus the two axes scaled.
        const Vec3 wo(m[3]), wx(m[0]), wy(m[1]);
        const Mat4& s = w.localToScreen_;
        const Vec2 so(s[3]), sx(s[0]), sy(s[1]);
        for (size_t i = 0; i < 4; ++i) {
            w.worldCorners_[i] = wo + wx * local[i].x + wy * local[i].y;
            w.screenCorners_[i] = so + sx * local[i].x + sy * local[i].y;
        }
        ctx.parentMin = w.worldCorners_[0];
        ctx.parentMax = w.worldCorners_[2];
        out.push_back(&w);
    }
    for (Transform* child : t.children())
        Visit(*child, ctx, out, counter);
}

void UiLayout::Run(UiRoot& root, std::vector<UiWidget*>& out) {
    if (!root.gameObject().activeInHierarchy()) return;
    // The scale comes first because the matrix and the screen corners below are computed from the
    // root's transform.
    root.ApplyScale();
    Context ctx;
    ctx.root = &root;
    ctx.worldToScreen = root.worldToScreenMatrix();
    ctx.screen = UiRoot::screenSize();
    const Vec2 half = root.virtualSize() * 0.5f;
    Transform& t = root.transform();
    ctx.screenMin = t.TransformPoint({-half.x, -half.y, 0.0f});
    ctx.screenMax = t.TransformPoint({half.x, half.y, 0.0f});
    ctx.parentMin = ctx.screenMin;
    ctx.parentMax = ctx.screenMax;
    const size_t first = out.size();
    int counter = 0;
    Visit(t, ctx, out, counter);
    // Only this root's widgets are sorted, so those of earlier roots stay before them. The
    // traversal number settles equal depths, which std::sort alone would leave in no fixed order.
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const UiWidget* a, const UiWidget* b) {
                  if (a->panelDepth_ != b->panelDepth_) return a->panelDepth_ < b->panelDepth_;
                  if (a->depth != b->depth) return a->depth < b->depth;
                  return a->traversal_ < b->traversal_;
              });
    // The index is that of the whole list, so draw order keeps rising from one root to the next.
    for (size_t i = first; i < out.size(); ++i)
        out[i]->drawOrder_ = static_cast<int>(i);
}

void UiLayout::Run(std::vector<UiWidget*>& out) {
    out.clear();
    for (UiRoot* root : UiRoot::All())
        Run(*root, out);
}

}  // namespace dg
