/*
 * Turns a touch on the track into a value, and the value into a foreground size and a thumb
 * position. Press and drag go through ValueAtScreenPoint to SetValue, which snaps, redraws and
 * runs the bindings. shown_ holds the value last drawn and lastNotified_ the one last announced,
 * so a directly written value can be drawn without being announced.
 */
#include "engine/ui/UiSlider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiWidget.h"

namespace dg {

// Subtracts the translation, then applies the inverse of the 2x2 block. With scale 2 and
// translation (10, 20), screen (30, 40) gives r = (20, 20), det = 4 and local (10, 10). A matrix
// with no usable inverse gives the local origin.
Vec2 UiScreenToLocal(const Mat4& m, Vec2 screen) {
    // screen = A * local + t, with A the upper-left 2x2 block.
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return Vec2(0.0f);
    const Vec2 r = screen - Vec2(m[3][0], m[3][1]);
    return {(d * r.x - b * r.y) / det, (-c * r.x + a * r.y) / det};
}

float UiSlider::Snap(float v) const {
    v = Clamp01(v);
    // Both ends count as steps, so 5 steps make 4 intervals: 0.6 becomes 2.4, rounds to 2 and
    // gives 0.5. A count of 1 would divide by zero and stays continuous.
    if (numberOfSteps > 1) {
        const float steps = static_cast<float>(numberOfSteps - 1);
        v = std::round(v * steps) / steps;
    }
    return v;
}

void UiSlider::SetValueWithoutNotify(float v) {
    value = Snap(v);
    lastNotified_ = value;
    Show();
}

void UiSlider::SetValue(float v) {
    value = Snap(v);
    Show();
    // Compared with the last announced value, so a direct write followed by SetValue with the same
    // number still runs the bindings. Storing it first keeps a binding that sets the same value
    // again from recursing.
    if (value != lastNotified_) {
        lastNotified_ = value;
        InvokeAll(onChange);
    }
}

float UiSlider::ValueAtScreenPoint(Vec2 screen) const {
    const UiWidget* track = gameObject().GetComponent<UiWidget>();
    if (!track) return value;
    const Vec2 p = UiScreenToLocal(track->localToScreen(), screen);
    const Vec2 lo = track->localMin(), hi = track->localMax();
    const float fx = hi.x > lo.x ? (p.x - lo.x) / (hi.x - lo.x) : 0.0f;
    const float fy = hi.y > lo.y ? (p.y - lo.y) / (hi.y - lo.y) : 0.0f;
    switch (direction) {
        case UiSliderDirection::LeftToRight:
            return Clamp01(fx);
        case UiSliderDirection::RightToLeft:
            return Clamp01(1.0f - fx);
        case UiSliderDirection::BottomToTop:
            return Clamp01(fy);
        case UiSliderDirection::TopToBottom:
            return Clamp01(1.0f - fy);
    }
    return value;
}

// Inverse of ValueAtScreenPoint, except that v is neither clamped nor snapped: 1.5 lands past the
// track's end.
Vec2 UiSlider::ScreenPointOfValue(float v) const {
    const UiWidget* track = gameObject().GetComponent<UiWidget>();
    if (!track) return Vec2(0.0f);
    const Vec2 lo = track->localMin(), hi = track->localMax();
    Vec2 p = (lo + hi) * 0.5f;
    switch (direction) {
        case UiSliderDirection::LeftToRight:
            p.x = lo.x + (hi.x - lo.x) * v;
            break;
        case UiSliderDirection::RightToLeft:
            p.x = hi.x - (hi.x - lo.x) * v;
            break;
        case UiSliderDirection::BottomToTop:
            p.y = lo.y + (hi.y - lo.y) * v;
            break;
        case UiSliderDirection::TopToBottom:
            p.y = hi.y - (hi.y - lo.y) * v;
            break;
    }
    const Vec4 s = track->localToScreen() * Vec4(p, 0.0f, 1.0f);
    return {s.x, s.y};
}

void UiSlider::Start() {
    value = Snap(value);
    lastNotified_ = value;
    Show();
}

void UiSlider::LateUpdate() {
    // Draws a directly written value as it is, without snapping or bindings.
    if (value != shown_) Show();
}

void UiSlider::Show() {
    shown_ = value;
    const UiWidget* track = gameObject().GetComponent<UiWidget>();
    const bool horizontal =
        direction == UiSliderDirection::LeftToRight || direction == UiSliderDirection::RightToLeft;
    if (UiWidget* fg = foreground.Get()) {
        // A filled sprite takes the fraction itself; another widget is resized, so 0.25 of a 200
        // wide track makes it 50 wide.
        if (auto* sprite = dynamic_cast<UiSprite*>(fg); sprite && sprite->type == UiSpriteType::Filled) {
            sprite->fillAmount = value;
        } else if (track) {
            if (horizontal)
                fg->width = track->width * value;
            else
                fg->height = track->height * value;
        }
    }
    if (Transform* t = thumb.Get(); t && track) {
        const Vec2 lo = track->localMin(), hi = track->localMax();
        Vec2 p = (lo + hi) * 0.5f;
        switch (direction) {
            case UiSliderDirection::LeftToRight:
                p.x = lo.x + (hi.x - lo.x) * value;
                break;
            case UiSliderDirection::RightToLeft:
                p.x = hi.x - (hi.x - lo.x) * value;
                break;
            case UiSliderDirection::BottomToTop:
                p.y = lo.y + (hi.y - lo.y) * value;
                break;
            case UiSliderDirection::TopToBottom:
                p.y = hi.y - (hi.y - lo.y) * value;
                break;
        }
        // Goes through world space because the thumb's parent need not be the track.
        const Vec3 world = transform().TransformPoint({p.x, p.y, 0.0f});
        const Transform* parent = t->parent();
        Vec3 local = parent ? parent->InverseTransformPoint(world) : world;
        // Depth and the cross axis stay as placed; only the sliding axis moves.
        local.z = t->localPosition().z;
        if (horizontal)
            local.y = t->localPosition().y;
        else
            local.x = t->localPosition().x;
        t->SetLocalPosition(local);
    }
}

void UiSlider::OnPress(bool pressed) {
    if (pressed) SetValue(ValueAtScreenPoint(UiEventSystem::lastTouchPosition()));
}

void UiSlider::OnDrag(Vec2) {
    // Uses the absolute position, not the delta, so clamping at an end leaves no offset when the
    // pointer returns.
    SetValue(ValueAtScreenPoint(UiEventSystem::lastTouchPosition()));
}

}  // namespace dg
