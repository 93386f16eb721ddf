/*
 * Moves and turns scene objects over time through a component that is added to an object the first
 * time it is tweened. The static calls only fill in or switch off one of its two tracks; the
 * component's per-frame update then waits out the delay, captures the start pose, advances the
 * clock and writes the eased pose to the transform. Because the start is captured late, a tween
 * that replaces a running one continues from wherever the object stands by then.
 */
#include "engine/tween/ObjectTween.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace dg {
namespace {

// Signed shortest turn in degrees, within -180 to 180. From 350 to 10 the raw difference is -340,
// which becomes +20; from 10 to 350 it becomes -20.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// Null for a missing object or one being destroyed, which makes the tween calls do nothing in that
// case.
ObjectTweener* TweenerOf(GameObject* object) {
    if (!object || object->IsBeingDestroyed()) return nullptr;
    if (auto* t = object->GetComponent<ObjectTweener>()) return t;
    return object->AddComponent<ObjectTweener>();
}

void Begin(ObjectTweener::Track& track, const Vec3& target, float seconds, const TweenOptions& options) {
    // Resetting the whole track drops the elapsed time, direction and start pose of the tween it
    // replaces.
    track = ObjectTweener::Track{};
    track.active = true;
    track.target = target;
    // A zero or negative time becomes 0, which Advance treats as a jump to the target once the
    // delay is over.
    track.duration = seconds > 0.0f ? seconds : 0.0f;
    track.delayLeft = options.delay > 0.0f ? options.delay : 0.0f;
    track.options = options;
}

}  // namespace

void Tween::MoveTo(GameObject* object, const Vec3& target, float seconds, const TweenOptions& options) {
    if (ObjectTweener* t = TweenerOf(object)) Begin(t->move, target, seconds, options);
}

void Tween::RotateTo(GameObject* object, const Vec3& eulerTarget, float seconds,
                     const TweenOptions& options) {
    if (ObjectTweener* t = TweenerOf(object)) Begin(t->turn, eulerTarget, seconds, options);
}

Ease Tween::EaseOrDefault(std::string_view name) {
    if (auto e = EaseFromName(name)) return *e;
    Log::Error("Unknown easing curve \"" + std::string(name) + "\"; the default curve is used");
    return kDefaultEase;
}

void Tween::MoveTo(GameObject* object, const Vec3& target, float seconds, std::string_view ease,
                   TweenSpace space) {
    TweenOptions o;
    o.ease = EaseOrDefault(ease);
    o.space = space;
    // Passing a TweenOptions selects the overload above, not this one again.
    MoveTo(object, target, seconds, o);
}

void Tween::RotateTo(GameObject* object, const Vec3& eulerTarget, float seconds, std::string_view ease,
                     TweenSpace space) {
    TweenOptions o;
    o.ease = EaseOrDefault(ease);
    o.space = space;
    RotateTo(object, eulerTarget, seconds, o);
}

// Only the active flags are cleared: the component stays on the object for the next tween, and the
// pose is left as last written.
void Tween::Stop(GameObject* object) {
    if (!object) return;
    if (auto* t = object->GetComponent<ObjectTweener>()) {
        t->move.active = false;
        t->turn.active = false;
    }
}

bool Tween::IsMoving(const GameObject* object) {
    const auto* t = object ? object->GetComponent<ObjectTweener>() : nullptr;
    // Already true during the delay, and a looping move stays true until it is stopped or
    // replaced.
    return t && t->move.active;
}

bool Tween::IsRotating(const GameObject* object) {
    const auto* t = object ? object->GetComponent<ObjectTweener>() : nullptr;
    return t && t->turn.active;
}

// Reads in the same space that Apply writes, so start and end values can be blended directly.
Vec3 ObjectTweener::Current(const Track& track, bool isTurn) const {
    const bool local = track.options.space == TweenSpace::Local;
    if (isTurn) return local ? transform().localEulerAngles() : transform().eulerAngles();
    return local ? transform().localPosition() : transform().position();
}

void ObjectTweener::Apply(const Track& track, bool isTurn, float progress) {
    // Progress may leave 0 to 1 on overshooting curves, and the pose then passes beyond the end.
    // All three axes are written, so an axis left out of the tween is held at its start value
    // rather than left free.
    const Vec3 v = track.from + (track.to - track.from) * progress;
    const bool local = track.options.space == TweenSpace::Local;
    if (isTurn) {
        if (local)
            transform().SetLocalEulerAngles(v);
        else
            transform().SetEulerAngles(v);
    } else {
        if (local)
            transform().SetLocalPosition(v);
        else
            transform().SetPosition(v);
    }
}

void ObjectTweener::Advance(Track& track, bool isTurn, float dt) {
    if (!track.active) return;
    if (track.delayLeft > 0.0f) {
        track.delayLeft -= dt;
        if (track.delayLeft > 0.0f) return;
        // The part of the step beyond the delay counts towards the tween: with 0.1 s left and a
        // step of 0.25 s, it starts 0.15 s in.
        dt = -track.delayLeft;
        track.delayLeft = 0.0f;
    }
    if (!track.started) {
        // The start is where the object stands when the tween begins (after its delay).
        track.started = true;
        track.from = Current(track, isTurn);
        const TweenOptions& o = track.options;
        const bool axes[3] = {o.x, o.y, o.z};
        for (int i = 0; i < 3; ++i) {
            if (!axes[i])
                track.to[i] = track.from[i];
            else
                track.to[i] =
                    isTurn ? track.from[i] + DeltaAngle(track.from[i], track.target[i]) : track.target[i];
        }
    }
    track.elapsed += dt;
    const Ease ease = track.options.ease;
    // A zero duration ends here even for looping tweens; otherwise the loop below would never
    // finish and the division would be by zero. Progress 1 is applied directly, so the time by
    // which the last step overran does not matter.
    if (track.duration <= 0.0f ||
        (track.options.loop == TweenLoop::None && track.elapsed >= track.duration)) {
        Apply(track, isTurn, 1.0f);
        track.active = false;
        return;
    }
    // A long step may cross several rounds. With a duration of 1 and 1.3 elapsed, 0.3 remains; a
    // ping-pong has then flipped once and evaluates the curve at 0.7.
    while (track.elapsed >= track.duration) {
        track.elapsed -= track.duration;
        if (track.options.loop == TweenLoop::PingPong) track.forward = !track.forward;
    }
    const float t = track.elapsed / track.duration;
    Apply(track, isTurn, Evaluate(ease, track.forward ? t : 1.0f - t));
}

void ObjectTweener::Update() {
    const float scaled = Time::deltaTime();
    const float real = Time::unscaledDeltaTime();
    // Each track picks its own clock, so a move can run in real time while a turn follows the
    // game's time scale.
    Advance(move, false, move.options.ignoreTimeScale ? real : scaled);
    Advance(turn, true, turn.options.ignoreTimeScale ? real : scaled);
}

}  // namespace dg
