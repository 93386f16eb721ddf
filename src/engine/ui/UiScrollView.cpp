/*
 * Moves the content by changing the local position of the scroll view's own transform, with
 * offsets kept in the parent's space. OnDrag moves it directly, while Update measures the speed;
 * OnDragEnd turns that speed into momentum or starts a spring, which Update then plays out frame
 * by frame. The content moves through MoveRelative, which shifts the panel's clip offset by the
 * opposite amount so that the window stands still. A spring takes precedence over momentum, and a
 * press stops both.
 */
#include "engine/ui/UiScrollView.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiWidget.h"

namespace dg {
namespace {

Vec3 ParentPoint(const Transform& self, const Vec3& world) {
    const Transform* p = self.parent();
    return p ? p->InverseTransformPoint(world) : world;
}

// Null also for a disabled or non-clipping panel. WindowCenter then falls back to the root's
// position, and ConstrainOffset sets no limits.
const UiPanel* ClipPanel(const GameObject& o) {
    const auto* p = o.GetComponent<UiPanel>();
    return p && p->enabled() && p->clipping ? p : nullptr;
}

}  // namespace

Vec3 UiScrollView::Mask(Vec3 v) const {
    v.z = 0.0f;
    if (movement == UiScrollMovement::Horizontal) v.y = 0.0f;
    if (movement == UiScrollMovement::Vertical) v.x = 0.0f;
    return v;
}

Vec3 UiScrollView::ToParent(Vec2 rootDelta) const {
    const UiRoot* root = gameObject().GetComponentInParent<UiRoot>();
    const Vec3 world = root ? root->transform().TransformVector({rootDelta.x, rootDelta.y, 0.0f})
                            : Vec3(rootDelta.x, rootDelta.y, 0.0f);
    const Transform* p = transform().parent();
    // The w of 0 makes this a direction, so the parent's position does not enter into the delta.
    return p ? Vec3(p->worldToLocalMatrix() * Vec4(world, 0.0f)) : world;
}

Vec3 UiScrollView::ChildInParent(const Transform& child) const {
    return ParentPoint(transform(), child.position());
}

Vec3 UiScrollView::WindowCenter() const {
    if (const UiPanel* panel = ClipPanel(gameObject())) {
        const Vec2 c = panel->clipWindowCenter();
        return ParentPoint(transform(), transform().TransformPoint({c.x, c.y, 0.0f}));
    }
    const UiRoot* root = gameObject().GetComponentInParent<UiRoot>();
    return ParentPoint(transform(), root ? root->transform().position() : Vec3(0.0f));
}

void UiScrollView::MoveRelative(const Vec3& delta) {
    const Vec3 d = Mask(delta);
    if (d == Vec3(0.0f)) return;
    Transform& t = transform();
    t.SetLocalPosition(t.localPosition() + d);
    if (auto* panel = gameObject().GetComponent<UiPanel>()) {
        const Vec3 s = t.localScale();
        // The offset is in the panel's local space, so the scale is divided out. A move of 30 at
        // scale 2 changes the offset by -15, which is -30 in the parent's space and cancels the
        // move.
        panel->clipOffset -= Vec2(d.x / (s.x != 0.0f ? s.x : 1.0f), d.y / (s.y != 0.0f ? s.y : 1.0f));
    }
}

Vec3 UiScrollView::ConstrainOffset() const {
    const UiPanel* panel = ClipPanel(gameObject());
    if (!panel) return Vec3(0.0f);
    // The buffer is kept between calls to save allocations, as this runs on each restricted drag
    // event and glide frame.
    static thread_local std::vector<UiWidget*> content;
    content.clear();
    gameObject().GetComponentsInChildren<UiWidget>(content);
    const UiWidget* own = gameObject().GetComponent<UiWidget>();
    Vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    bool any = false;
    for (const UiWidget* w : content) {
        // The widget on the scroll view's own object is not content, so its size does not count.
        if (w == own) continue;
        for (const Vec3& c : w->worldCorners()) {
            const Vec3 p = ParentPoint(transform(), c);
            lo = glm::min(lo, Vec2(p));
            hi = glm::max(hi, Vec2(p));
            any = true;
        }
    }
    if (!any) return Vec3(0.0f);
    const Vec2 c = panel->clipWindowCenter(), h = panel->clipSize * 0.5f;
    const Vec3 a = ParentPoint(transform(), transform().TransformPoint({c.x - h.x, c.y - h.y, 0.0f}));
    const Vec3 b = ParentPoint(transform(), transform().TransformPoint({c.x + h.x, c.y + h.y, 0.0f}));
    // Sorted again because a negative scale or a rotation can swap the two corners.
    const Vec2 viewLo = glm::min(Vec2(a), Vec2(b)), viewHi = glm::max(Vec2(a), Vec2(b));
    Vec3 off(0.0f);
    for (int i = 0; i < 2; ++i) {
        // Content longer than the window is moved only when a gap shows at one end. In a window
        // from 0 to 200, content at 50..550 gets -50, content at -400..100 gets +100, and content
        // at -100..400 stays.
        if (hi[i] - lo[i] > viewHi[i] - viewLo[i]) {
            if (lo[i] > viewLo[i])
                off[i] = viewLo[i] - lo[i];
            else if (hi[i] < viewHi[i])
                off[i] = viewHi[i] - hi[i];
        } else {
            // Short content rests at the start: the left edge, or the top.
            off[i] = i == 0 ? viewLo[i] - lo[i] : viewHi[i] - hi[i];
        }
    }
    return Mask(off);
}

void UiScrollView::SpringTo(const Vec3& localPosition) {
    springTarget_ = localPosition;
    springing_ = true;
    currentMomentum = Vec3(0.0f);
}

void UiScrollView::CenterOn(Transform* child) {
    if (!child) return;
    centered_ = child;
    // The content moves by the distance the child is off: a child at 300 with the window's centre
    // at 100 gives a target 200 lower.
    SpringTo(transform().localPosition() + Mask(WindowCenter() - ChildInParent(*child)));
}

Transform* UiScrollView::NearestChild() const {
    Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    const Vec3 centre = WindowCenter();
    for (Transform* c : transform().children()) {
        if (!c->gameObject().activeInHierarchy()) continue;
        // Masking leaves only the scrolling axes in the distance. On a tie the earlier child is
        // kept.
        const float d = glm::length(Mask(ChildInParent(*c) - centre));
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

void UiScrollView::OnPress(bool pressed) {
    pressed_ = pressed;
    if (pressed) {
        springing_ = false;
        currentMomentum = Vec3(0.0f);
        dragVelocity_ = Vec3(0.0f);
        dragAccum_ = Vec3(0.0f);
    } else if (!dragging_ && restrictWithinPanel) {
        const Vec3 off = ConstrainOffset();
        if (off != Vec3(0.0f)) SpringTo(transform().localPosition() + off);
    }
}

void UiScrollView::OnDrag(Vec2 delta) {
    dragging_ = true;
    Vec3 d = Mask(ToParent(delta));
    // Past the edge the content follows the finger at half the pace.
    if (restrictWithinPanel && ConstrainOffset() != Vec3(0.0f)) d *= 0.5f;
    MoveRelative(d);
    // Adds up the move after any halving, so the measured speed is that of the content.
    dragAccum_ += d;
}

void UiScrollView::OnDragEnd() {
    dragging_ = false;
    currentMomentum = Mask(dragVelocity_ * (momentumAmount / 35.0f));
    dragVelocity_ = Vec3(0.0f);
    if (centerOnChild) {
        // Pick the child where the momentum would carry the content, and spring there.
        const Vec3 carry = dampenStrength > 0.0f ? currentMomentum / dampenStrength : Vec3(0.0f);
        const Vec3 centre = WindowCenter();
        Transform* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (Transform* c : transform().children()) {
            if (!c->gameObject().activeInHierarchy()) continue;
            const float dist = glm::length(Mask(ChildInParent(*c) + carry - centre));
            if (dist < bestDistance) {
                bestDistance = dist;
                best = c;
            }
        }
        CenterOn(best);
        // Centring takes the place of the edge check below. Without an active child no spring
        // starts and the momentum carries on.
        return;
    }
    if (restrictWithinPanel) {
        const Vec3 off = ConstrainOffset();
        if (off != Vec3(0.0f)) SpringTo(transform().localPosition() + off);
    }
}

void UiScrollView::Update() {
    // Unscaled time keeps scrolling independent of the game's time scale. Zero is turned away
    // because the speed below divides by it.
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0.0f) return;
    if (pressed_ || dragging_) {
        // The finger's speed, smoothed over the last few frames.
        const Vec3 instant = dragAccum_ / dt;
        // A steady speed of 100 reads as 70, 91, then 97.3. With the finger held still, 100 falls
        // to 30 and then 9, so pausing before letting go leaves little momentum.
        dragVelocity_ = dragVelocity_ * 0.3f + instant * 0.7f;
        dragAccum_ = Vec3(0.0f);
        return;
    }
    Transform& t = transform();
    if (springing_) {
        const Vec3 pos = t.localPosition();
        // The exponential makes the result independent of the frame rate: two half steps end where
        // one whole step does. At strength 8, a step of 0.1 seconds covers about 55% of the
        // distance.
        const Vec3 next = pos + (springTarget_ - pos) * (1.0f - std::exp(-springStrength * dt));
        // The approach would only creep ever closer, so the last half unit is covered in one move
        // that lands on the target.
        if (glm::length(Mask(springTarget_ - next)) < 0.5f) {
            MoveRelative(springTarget_ - pos);
            springing_ = false;
        } else {
            MoveRelative(next - pos);
        }
        return;
    }
    if (glm::length(currentMomentum) > 1.0f) {
        MoveRelative(currentMomentum * dt);
        currentMomentum *= std::exp(-dampenStrength * dt);
        if (restrictWithinPanel) {
            const Vec3 off = ConstrainOffset();
            // Starting the spring clears the momentum, so a glide that passes the edge turns back
            // from the next frame on.
            if (off != Vec3(0.0f)) SpringTo(t.localPosition() + off);
        }
    } else {
        currentMomentum = Vec3(0.0f);
    }
}

}  // namespace dg
