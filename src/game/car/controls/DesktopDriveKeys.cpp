/*
 * Each frame the keyboard and gamepad are reduced to six wanted states, which are compared with
 * those last sent, kept in held_, so a control hears OnPress only when its state changes. Steering
 * goes both to the arrow buttons, as presses, and to the wheel, as a turn over time; whichever is
 * shown takes it. Disabling the component releases all that it still holds, so that no pedal stays
 * down behind a stopped game.
 */
#include "game/car/controls/DesktopDriveKeys.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEventSystem.h"
#include "game/car/controls/PedalButtons.h"
#include "game/car/controls/SteeringControls.h"

namespace dg {
namespace {

constexpr float kTriggerOn = 0.3f;
constexpr float kStickOn = 0.3f;

bool Shown(const Component* c) {
    return c && c->isActiveAndEnabled();
}

// Presses or releases a control when the wanted state changes; a hidden control is left alone.
template <class C>
void Drive(const Ref<C>& control, bool want, bool& held) {
    if (want == held) return;
    C* c = control.Get();
    // Leaving before held is updated keeps the press pending: a key already down when the control
    // appears presses it on the next Update. A release does get through, so a control hidden while
    // held is still let go.
    if (want && !Shown(c)) return;
    held = want;
    if (c) c->OnPress(want);
}

}  // namespace

void DesktopDriveKeys::Update() {
    const bool pad = Input::gamepadConnected();
    // Without a gamepad the stick reads 0, well inside the 0.3 dead zone, so the keys alone decide
    // the steering.
    const float stick = pad ? Input::GetGamepadAxis(GamepadAxis::LeftX) : 0.0f;
    const bool wantGas = Input::GetKey(Key::W) || Input::GetKey(Key::Up) ||
                         (pad && Input::GetGamepadAxis(GamepadAxis::RightTrigger) > kTriggerOn);
    const bool wantBrake = Input::GetKey(Key::S) || Input::GetKey(Key::Down) ||
                           (pad && Input::GetGamepadAxis(GamepadAxis::LeftTrigger) > kTriggerOn);
    const bool wantHandbrake =
        Input::GetKey(Key::Space) || (pad && Input::GetGamepadButton(GamepadButton::A));
    const bool wantNos = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift) ||
                         Input::GetKey(Key::N) || (pad && Input::GetGamepadButton(GamepadButton::X));
    const bool wantLeft = Input::GetKey(Key::A) || Input::GetKey(Key::Left) || stick < -kStickOn;
    const bool wantRight = Input::GetKey(Key::D) || Input::GetKey(Key::Right) || stick > kStickOn;

    Drive(gas, wantGas, held_.gas);
    Drive(brake, wantBrake, held_.brake);
    Drive(handbrake, wantHandbrake, held_.handbrake);
    Drive(nos, wantNos, held_.nos);
    Drive(leftArrow, wantLeft, held_.left);
    Drive(rightArrow, wantRight, held_.right);

    // The wheel has no press of its own for a key: the keys turn it as a hand would.
    SteeringWheel_Tarvik* w = wheel.Get();
    // Left and right together cancel out, and a wheel held by a finger is left to the drag.
    if (Shown(w) && !w->isPressed() && (wantLeft != wantRight))
        w->TurnBy(wantRight ? 1.0f : -1.0f, Time::deltaTime());
}

void DesktopDriveKeys::Release() {
    Drive(gas, false, held_.gas);
    Drive(brake, false, held_.brake);
    Drive(handbrake, false, held_.handbrake);
    Drive(nos, false, held_.nos);
    Drive(leftArrow, false, held_.left);
    Drive(rightArrow, false, held_.right);
}

void DesktopDriveKeys::OnEnable() {
    // The arrows drive the car while it runs; behind a stopped game they walk the menu.
    UiEventSystem::keyboardNavigation = false;
}

void DesktopDriveKeys::OnDisable() {
    // The release comes from held_, not from the keys, so a key that is physically down is let go
    // too.
    Release();
    UiEventSystem::keyboardNavigation = true;
}

void DesktopDriveKeys::Reflect() {
    using T = DesktopDriveKeys;
    TypeBuilder<T>("DesktopDriveKeys")
        .Field("gas", &T::gas)
        .Field("brake", &T::brake)
        .Field("handbrake", &T::handbrake)
        .Field("nos", &T::nos)
        .Field("leftArrow", &T::leftArrow)
        .Field("rightArrow", &T::rightArrow)
        .Field("wheel", &T::wheel);
}

}  // namespace dg
