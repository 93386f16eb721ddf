/*
 * Tints a widget according to the button's state and runs the click bindings. The pointer
 * callbacks just record pressed and hovered; Update derives the state from them each frame, and
 * Apply starts a blend when the state or its colour has changed. Start must come first, since it
 * settles the default colour from which unset state colours are derived.
 */
#include "engine/ui/UiButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiWidget.h"

namespace dg {

UiWidget* UiButton::Target() const {
    if (UiWidget* w = tweenTarget.Get()) return w;
    return gameObject().GetComponent<UiWidget>();
}

// The order of the tests is the priority: disabled wins over pressed, and pressed over hover.
UiButtonState UiButton::state() const {
    if (!isEnabled) return UiButtonState::Disabled;
    if (pressed_) return UiButtonState::Pressed;
    if (hovered_) return UiButtonState::Hover;
    return UiButtonState::Normal;
}

namespace {
Color Shade(const Color& c, float toWhite, float scale) {
    auto one = [&](float v) { return std::clamp((v + (1.0f - v) * toWhite) * scale, 0.0f, 1.0f); };
    return {one(c.r), one(c.g), one(c.b), c.a};
}
}  // namespace

Color UiButton::StateColor(UiButtonState s) const {
    switch (s) {
        case UiButtonState::Hover:
            return hoverColor.r >= 0.0f ? hoverColor : Shade(defaultColor, 0.15f, 1.0f);
        case UiButtonState::Pressed:
            return pressedColor.r >= 0.0f ? pressedColor : Shade(defaultColor, 0.0f, 0.75f);
        case UiButtonState::Disabled:
            return disabledColor.r >= 0.0f ? disabledColor : Shade(defaultColor, 0.0f, 0.55f);
        case UiButtonState::Normal:
            break;
    }
    return defaultColor;
}

void UiButton::Start() {
    // The authored colour has to be taken before the first Apply, which overwrites the widget's
    // colour with a tint.
    if (defaultColor.r < 0.0f) {
        const UiWidget* w = Target();
        defaultColor = w ? w->color : Color::White();
    }
    started_ = true;
    Apply(true);
}

void UiButton::OnDisable() {
    // UiEventSystem skips disabled components, so a release or hover end would not arrive; without
    // this reset the button could come back still pressed.
    pressed_ = false;
    hovered_ = false;
}

// The tint follows the state: a change of state (or of the state's colour) blends to the new colour.
// Between changes the widget's colour is left alone, so game code may tint it.
void UiButton::Apply(bool instant) {
    const UiButtonState s = state();
    const Color want = StateColor(s);
    UiWidget* w = Target();
    if (!w) return;
    if (instant) {
        applied_ = s;
        appliedTarget_ = want;
        blend_ = 1.0f;
        w->color = want;
        return;
    }
    if (s != applied_ || !(want == appliedTarget_)) {
        applied_ = s;
        appliedTarget_ = want;
        // Blending starts from the colour shown now, so a change of state halfway through a blend
        // does not jump.
        blendFrom_ = w->color;
        // With no duration the blend counts as finished at once, which also keeps Update from
        // dividing by zero.
        blend_ = duration > 0.0f ? 0.0f : 1.0f;
        if (blend_ >= 1.0f) w->color = want;
    }
}

void UiButton::Update() {
    if (!started_) return;
    Apply(false);
    if (blend_ < 1.0f) {
        blend_ = std::min(1.0f, blend_ + Time::unscaledDeltaTime() / duration);
        if (UiWidget* w = Target()) w->color = Color::Lerp(blendFrom_, appliedTarget_, blend_);
    }
}

void UiButton::OnPress(bool pressed) {
    // A release clears the flag whatever isEnabled says; a press counts only while the button is
    // enabled.
    pressed_ = pressed && isEnabled;
}

void UiButton::OnClick() {
    if (isEnabled) InvokeAll(onClick);
}

void UiButton::OnHover(bool over) {
    hovered_ = over;
}

}  // namespace dg
