/*
 * Advances a clock each frame, turns it into a factor and passes the eased factor to a subclass,
 * which applies it to its object. fresh_ tells a finished or unplayed tween, which restarts when
 * enabled, from one disabled midway, which resumes.
 */
#include "engine/ui/UiTween.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiWidget.h"

namespace dg {

void UiTween::OnEnable() {
    if (fresh_) ResetToBeginning();
}

void UiTween::ResetToBeginning() {
    elapsed_ = 0.0f;
    factor_ = 0.0f;
    forward_ = true;
    fresh_ = false;
    Sample(0.0f, false);
}

void UiTween::Replay() {
    ResetToBeginning();
    // The reset has cleared fresh_, so OnEnable does not reset a second time.
    if (!enabled()) SetEnabled(true);
}

void UiTween::Sample(float factor, bool) {
    factor_ = factor;
    OnSample(Evaluate(easing, factor));
}

void UiTween::Update() {
    const float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    elapsed_ += dt;
    const float t = elapsed_ - delay;
    if (t < 0.0f) return;
    // A duration of 0 or less finishes at once in every style, which also keeps the division below
    // from dividing by zero.
    if (duration <= 0.0f || (style == UiTweenStyle::Once && t >= duration)) {
        Sample(1.0f, true);
        // Finished: the tween stops, then its bindings run (they may replay it).
        fresh_ = true;
        SetEnabled(false);
        InvokeAll(onFinished);
        return;
    }
    // Splits time into whole passes and a fraction. With duration 1 and t 1.25, pass 1 is at 0.25;
    // PingPong runs odd passes backwards and samples 0.75.
    float pass = t / duration;
    const auto passes = static_cast<long>(pass);
    pass -= static_cast<float>(passes);
    const bool forward = style != UiTweenStyle::PingPong || passes % 2 == 0;
    forward_ = forward;
    Sample(forward ? pass : 1.0f - pass, false);
}

void AlphaTween::OnSample(float p) {
    const float a = from + (to - from) * p;
    // One alpha per object: a panel and a widget on the same object would multiply it twice.
    for (const auto& c : gameObject().components()) {
        if (auto* r = dynamic_cast<UiRect*>(c.get())) {
            r->SetLocalAlpha(a);
            return;
        }
    }
}

void PositionTween::OnSample(float p) {
    const Vec3 v = from + (to - from) * p;
    if (worldSpace)
        transform().SetPosition(v);
    else
        transform().SetLocalPosition(v);
}

void ScaleTween::OnSample(float p) {
    transform().SetLocalScale(from + (to - from) * p);
}

void RotationTween::OnSample(float p) {
    transform().SetLocalEulerAngles(from + (to - from) * p);
}

void ColorTween::OnSample(float p) {
    if (auto* w = gameObject().GetComponent<UiWidget>()) w->color = Color::Lerp(from, to, p);
}

}  // namespace dg
