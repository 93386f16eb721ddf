/*
 * Turns presses of the on-screen pedals into inputs of the current car, which is fetched from
 * TheManager at each use and may be absent. The gas is the one pedal that ramps: a press sets a
 * direction and Update integrates it, while brake, handbrake and boost are written once, at the
 * press or the release. The same handlers switch what goes with a pedal, such as brake lights,
 * lens flares, drift mode and the boost glow.
 */
#include "game/car/controls/PedalButtons.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/tween/ObjectTween.h"
#include "engine/vehicle/VehicleController.h"
#include "game/car/CarPaint.h"
#include "game/core/TheManager.h"

namespace dg {
namespace {

// Sprite pivots turn to their angle in 0.1 s with the "easeInQuad" curve.
void TurnPivot(const Ref<Transform>& pivot, const Vec3& euler, TweenSpace space) {
    if (Transform* t = pivot.Get()) Tween::RotateTo(&t->gameObject(), euler, 0.1f, "easeInQuad", space);
}

VehicleController* Car() {
    return TheManager::drivo_controller.Get();
}

}  // namespace

bool GasButton::pressed = false;
bool NOSButton::pressed = false;
float NOSButton::extraNos = 0.0f;

void GasButton::Awake() {
    // The flag is static and outlives the component, so a press left over from an earlier button
    // is cleared here.
    pressed = false;
}

void GasButton::OnPress(bool pressing) {
    // At 8 per second a full press takes 0.125 s; at -10 a full release takes 0.1 s.
    direction = pressing ? kPressRate : kReleaseRate;
    TurnPivot(gasSpritePivot, Vec3(pressing ? 40.0f : 0.0f, 0.0f, 0.0f), TweenSpace::Local);
    pressed = pressing;
}

void GasButton::Update() {
    Pressed();
}

void GasButton::Pressed() {
    // The direction keeps its value after the ramp ends, and the clamp holds the input at 0 or 1.
    input = std::clamp(input + Time::deltaTime() * direction, 0.0f, 1.0f);
    if (VehicleController* car = Car()) car->gasInput = input;
    // Repeated on every frame of the press, so flares lit by the brake go out again while the gas
    // is held.
    if (pressed) CarPaint::SetActiveLensFlares(false);
}

void BrakeButton::OnPress(bool pressing) {
    if (VehicleController* car = Car()) car->brakeInput = pressing ? 1.0f : 0.0f;
    TurnPivot(brakeSpritePivot, Vec3(pressing ? 40.0f : 0.0f, 0.0f, 0.0f), TweenSpace::Local);
    // A released brake falls back to the manager's default emission, which need not be 0.
    CarPaint::SetBrakeMaterial(pressing ? 1.0f : TheManager::brakeLightsOnDefaultEmmision);
    CarPaint::SetActiveLensFlares(pressing);
}

void BrakeButtonForLight::OnPress(bool pressing) {
    CarPaint::SetBrakeMaterial(pressing ? 0.7f : 0.0f);
    CarPaint::SetActiveLensFlares(pressing);
}

void HandBrakeButton::OnPress(bool pressing) {
    VehicleController* car = Car();
    if (pressing) {
        if (!TheManager::driftExtremeMode) {
            TheManager::driftMode = true;
            if (car) car->ApplyWheelSettings();
            CarPaint::SetActiveLensFlares(true);
        }
    } else {
        // Released mid-drift, the car keeps its drift friction until the drift is scored.
        const bool drifting = car && car->drifting;
        // In extreme drift mode neither the press nor the release touches driftMode or the wheel
        // settings.
        if (!TheManager::driftExtremeMode && !drifting) {
            TheManager::driftMode = false;
            if (car) car->ApplyWheelSettings();
            CarPaint::SetActiveLensFlares(false);
        }
    }
    // The input itself follows the press in every mode; only the drift settings above are
    // conditional.
    if (car) car->handbrakeInput = pressing ? 1.0f : 0.0f;
    TurnPivot(handBrakeSpritePivot, Vec3(0.0f, 0.0f, pressing ? -30.0f : 0.0f), TweenSpace::World);
}

void NOSButton::OnPress(bool pressing) {
    VehicleController* car = Car();
    pressed = pressing;
    if (pressing) {
        // With extraNos at 0 this gives 1.51; the release puts back 1.
        if (car) car->boostInput = extraNos + 1.51f;
        // Tested once, at the press: gas applied later in the same hold does not start the boost
        // here. From rest the gas ramp passes 0.5 after about 0.06 s.
        if (car && car->NoS > 10.0f && car->gasInput > 0.5f) {
            TheManager::boosting = true;
            if (Camera* cam = TheManager::mainGamePlayCam.Get()) TheManager::lastFov = cam->fieldOfView;
            if (GameObject* glow = TheManager::nosLightEffectParent.Get()) glow->SetActive(true);
        }
    } else {
        if (car) car->boostInput = 1.0f;
        // Cleared without testing the conditions again, since NoS or gas may have dropped since
        // the press.
        TheManager::boosting = false;
        if (GameObject* glow = TheManager::nosLightEffectParent.Get()) glow->SetActive(false);
    }
}

void GasButton::Reflect() {
    TypeBuilder<GasButton>("GasButton")
        .Field("gasSpritePivot", &GasButton::gasSpritePivot)
        .Field("input", &GasButton::input)
        .Field("direction", &GasButton::direction)
        .StaticField("pressed", &GasButton::pressed)
        .Operation("OnPress", &GasButton::OnPress)
        .Operation("Pressed", &GasButton::Pressed);
}

void BrakeButton::Reflect() {
    TypeBuilder<BrakeButton>("BrakeButton")
        .Field("brakeSpritePivot", &BrakeButton::brakeSpritePivot)
        .Operation("OnPress", &BrakeButton::OnPress);
}

void BrakeButtonForLight::Reflect() {
    TypeBuilder<BrakeButtonForLight>("BrakeButtonForLight")
        .Operation("OnPress", &BrakeButtonForLight::OnPress);
}

void HandBrakeButton::Reflect() {
    TypeBuilder<HandBrakeButton>("HandBrakeButton")
        .Field("handBrakeSpritePivot", &HandBrakeButton::handBrakeSpritePivot)
        .Operation("OnPress", &HandBrakeButton::OnPress);
}

void NOSButton::Reflect() {
    TypeBuilder<NOSButton>("NOSButton")
        .Field("defaultSuspensionDistance", &NOSButton::defaultSuspensionDistance)
        .StaticField("extraNos", &NOSButton::extraNos)
        .StaticField("pressed", &NOSButton::pressed)
        .Operation("OnPress", &NOSButton::OnPress);
}

}  // namespace dg
