/*
 * Three ways of steering each write steerInput of the current car in their Update, so when several
 * are active the last to run wins. The arrows ramp two shared values up and down, and tilt is
 * passed straight through. For the wheel, pointer events only record the touch and the hold;
 * Update turns them into wheelAngle, and GetInput scales that to -1 ... 1. The functions in
 * control_sensitivity convert the stored settings into the speeds and the lock angle used here.
 */
#include "game/car/controls/SteeringControls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/math/Round.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiWidget.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"

namespace dg {

float ArrowsControlButton::sensitivity = 2.0f;
// Shared by both buttons: each ramps its own side, but both write the difference, so each needs to
// see the other's value.
float ArrowsControlButton::rightInput = 0.0f;
float ArrowsControlButton::leftInput = 0.0f;
float AccelerometerInputSetter::sensitivity = 0.8f;

namespace {
VehicleController* Car() {
    return TheManager::drivo_controller.Get();
}

// The unsigned angle (0 … 180 degrees) between the screen's up and a direction.
float AngleFromUp(Vec2 v) {
    const float len = glm::length(v);
    // A touch exactly on the centre has no direction, and dividing by its length would give NaN.
    if (len < 1e-6f) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos has no result, hence the clamp.
    return std::acos(std::clamp(v.y / len, -1.0f, 1.0f)) * kRad2Deg;
}
}  // namespace

void ArrowsControlButton::OnPress(bool isPressed) {
    if (right) rpressing = isPressed;
    if (left) lpressing = isPressed;
}

void ArrowsControlButton::Update() {
    const float dt = Time::deltaTime();
    // At sensitivity 2 full steering is reached in 0.5 s; with gravity 5 it is gone in 0.2 s after
    // the release.
    if (right) rightInput = std::clamp(rightInput + (rpressing ? sensitivity : -gravity) * dt, 0.0f, 1.0f);
    if (left) leftInput = std::clamp(leftInput + (lpressing ? sensitivity : -gravity) * dt, 0.0f, 1.0f);
    if (VehicleController* car = Car()) car->steerInput = rightInput - leftInput;
}

void AccelerometerInputSetter::Update() {
    // There is no ramp here: an acceleration of 0.5 at sensitivity 0.8 steers 0.4.
    if (VehicleController* car = Car()) car->steerInput = Input::acceleration().x * sensitivity;
}

void SteeringWheel_Tarvik::UpdateCenter() {
    if (auto* widget = GetComponent<UiWidget>()) wheelCenter = widget->screenCenter();
}

void SteeringWheel_Tarvik::Start() {
    wheelRect = &transform();
    UpdateCenter();
}

void SteeringWheel_Tarvik::OnPress(bool pressedNow) {
    // A release does nothing here; the hold ends in OnDragEnd.
    if (!pressedNow) return;
    isHold = true;
    UpdateCenter();
    touchPos = UiEventSystem::lastTouchPosition();
    // Taking the touch's own angle as the start keeps the wheel from jumping to the finger; only
    // later changes turn it.
    wheelTempAngle = AngleFromUp(touchPos - wheelCenter);
}

void SteeringWheel_Tarvik::OnDrag(Vec2) {
    touchPos = UiEventSystem::lastTouchPosition();
}

void SteeringWheel_Tarvik::OnDragEnd() {
    isHold = false;
}

void SteeringWheel_Tarvik::Update() {
    // The input is read before the drag below is applied, so a drag reaches the car one Update
    // later.
    if (VehicleController* car = Car()) car->steerInput = GetInput();
    if (isHold && Interactable) {
        wheelNewAngle = AngleFromUp(touchPos - wheelCenter);
        // Close to the centre a movement of one pixel swings the angle widely, so it is not
        // counted.
        if (glm::length(touchPos - wheelCenter) > centerDeadZoneRadius) {
            const float delta = wheelNewAngle - wheelTempAngle;
            // The angle is unsigned: it grows clockwise on the right half and anticlockwise on the
            // left. Going from 80 to 100 degrees adds 20 on the right and takes 20 away on the
            // left.
            if (touchPos.x > wheelCenter.x)
                wheelAngle += delta;
            else
                wheelAngle -= delta;
        }
        wheelAngle = std::clamp(wheelAngle, -maxAngle, maxAngle);
        // Stored inside the dead zone as well, so that leaving it does not add the whole skipped
        // swing at once.
        wheelTempAngle = wheelNewAngle;
    } else if (!isHold && !keyTurning_ && std::fabs(wheelAngle) > 1e-4f) {
        // Per frame, not per second: the wheel springs back in a fixed number of frames.
        if (std::fabs(wheelFreeSpeed) > std::fabs(wheelAngle))
            wheelAngle = 0.0f;
        else
            wheelAngle += wheelAngle > 0.0f ? -wheelFreeSpeed : wheelFreeSpeed;
    }
    // The flag lasts for one Update; TurnBy has to set it again each frame to hold off the spring.
    keyTurning_ = false;
    // wheelAngle is positive to the right, clockwise, while a positive turn about Z is
    // anticlockwise.
    if (Transform* t = wheelRect.Get()) t->SetEulerAngles(Vec3(0.0f, 0.0f, -wheelAngle));
}

void SteeringWheel_Tarvik::TurnBy(float direction, float dt) {
    // A held key turns the wheel to full lock in half a second.
    wheelAngle = std::clamp(wheelAngle + direction * maxAngle * 2.0f * dt, -maxAngle, maxAngle);
    // A key held on the wheel holds it as a hand would: no springing back under it.
    keyTurning_ = true;
}

float SteeringWheel_Tarvik::GetInput() const {
    if (maxAngle == 0.0f) return 0.0f;
    // Rounded to hundredths: 100 of 300 degrees is 33.33 percent, which becomes 33 and returns
    // 0.33.
    return static_cast<float>(RoundHalfEven(static_cast<double>(wheelAngle / maxAngle * 100.0f)) / 100.0);
}

int SteeringWheel_Tarvik::GetAngle() const {
    // Floor goes down on the left side too, so -10.2 gives -11.
    return static_cast<int>(std::floor(wheelAngle));
}

namespace control_sensitivity {
// A stored 0 gives 2, the static default; -0.5 gives 0.5 and 0.5 gives 3.5.
float ArrowSensitivity(float stored) {
    return (stored * 1.5f + 1.0f) * 2.0f;
}
float SteeringWheelMaxAngle(float stored) {
    return 300.0f / (stored * 1.5f + 1.0f);
}
// A stored 0 gives the default 0.8, and -0.5 leaves 0.05, still above zero, so the steering does
// not reverse.
float TiltSensitivity(float stored) {
    return stored * 1.5f + 0.8f;
}

void ApplyFromProfile(SteeringWheel_Tarvik* wheel) {
    ArrowsControlButton::sensitivity =
        ArrowSensitivity(Prefs::GetFloat(keys::PerPlayer(keys::kArrowSensitivity)));
    // maxAngle belongs to one wheel, while the other two values are static and can be set with no
    // control present.
    if (wheel)
        wheel->maxAngle =
            SteeringWheelMaxAngle(Prefs::GetFloat(keys::PerPlayer(keys::kSteeringWheelSensitivity)));
    AccelerometerInputSetter::sensitivity =
        TiltSensitivity(Prefs::GetFloat(keys::PerPlayer(keys::kTiltSensitivity)));
}
}  // namespace control_sensitivity

void ArrowsControlButton::Reflect() {
    using T = ArrowsControlButton;
    TypeBuilder<T>("ArrowsControlButton")
        .Field("gravity", &T::gravity)
        .Field("right", &T::right)
        .Field("left", &T::left)
        .Field("rpressing", &T::rpressing)
        .Field("lpressing", &T::lpressing)
        .StaticField("sensitivity", &T::sensitivity)
        .StaticField("rightInput", &T::rightInput)
        .StaticField("leftInput", &T::leftInput)
        .Operation("OnPress", &T::OnPress);
}

void AccelerometerInputSetter::Reflect() {
    TypeBuilder<AccelerometerInputSetter>("AccelerometerInputSetter")
        .StaticField("sensitivity", &AccelerometerInputSetter::sensitivity);
}

void SteeringWheel_Tarvik::Reflect() {
    using T = SteeringWheel_Tarvik;
    TypeBuilder<T>("SteeringWheel_Tarvik")
        .Field("maxAngle", &T::maxAngle)
        .Field("wheelFreeSpeed", &T::wheelFreeSpeed)
        .Field("centerDeadZoneRadius", &T::centerDeadZoneRadius)
        .Field("Interactable", &T::Interactable)
        .Field("wheelAngle", &T::wheelAngle)
        .Field("isHold", &T::isHold)
        .Field("wheelRect", &T::wheelRect)
        .Operation("OnPress", &T::OnPress)
        .Operation("OnDragEnd", &T::OnDragEnd)
        .Operation("GetInput", &T::GetInput)
        .Operation("GetAngle", &T::GetAngle)
        .Operation("isPressed", &T::isPressed);
}

}  // namespace dg
