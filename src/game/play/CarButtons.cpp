/*
 * Switches the car's lights, driving aids and drift mode from the HUD and keeps the on/off
 * indicators in step. The state lives in three places: the headlight flag in this component, with
 * a copy in PlayCameras, ABS and ESP in the vehicle controller, and the drift flags in TheManager.
 * The aid and drift buttons change their state first and then call ShowCarState, which reads it
 * back, whereas the headlight methods set their indicators themselves.
 */
#include "game/play/CarButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiWidget.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/TheManager.h"
#include "game/play/PlayCameras.h"
#include "game/play/PlayColors.h"

namespace dg {
namespace {
// An unset reference is skipped, and an object already in the wanted state is left untouched.
void SetActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get(); g && g->activeSelf() != on) g->SetActive(on);
}
void Indicate(const Ref<GameObject>& onObject, const Ref<GameObject>& offObject, bool on) {
    SetActive(onObject, on);
    SetActive(offObject, !on);
}
}  // namespace

void CarButtons::EnableHeadLights(PlayCameras* cameras) {
    if (GameObject* p = TheManager::headLightsParent.Get()) p->SetActive(true);
    if (UiWidget* b = headLightButton.Get()) b->color = Color::White();
    // Flares appear in the "TPS" view only; without a PlayCameras that view is assumed. In another
    // view the lamps come on and the flares stay off.
    const bool tps = !cameras || cameras->currentCameraMode == "TPS";
    if (GameObject* flares = TheManager::headLensFlares.Get()) flares->SetActive(tps);
    headLightsOn = true;
    // The copy must change together with the flag above, or the two would disagree about the
    // lamps.
    if (cameras) cameras->headLightsOn = true;
    Indicate(headlightsOnObject, headlightsOffObject, true);
}

void CarButtons::DisableHeadLights(PlayCameras* cameras) {
    if (GameObject* p = TheManager::headLightsParent.Get()) p->SetActive(false);
    if (UiWidget* b = headLightButton.Get()) b->color = play_colors::kOff;
    if (GameObject* flares = TheManager::headLensFlares.Get()) flares->SetActive(false);
    headLightsOn = false;
    if (cameras) cameras->headLightsOn = false;
    Indicate(headlightsOnObject, headlightsOffObject, false);
}

void CarButtons::HeadLightsButton(PlayCameras* cameras) {
    if (headLightsOn)
        DisableHeadLights(cameras);
    else
        EnableHeadLights(cameras);
}

void CarButtons::AbsButton() {
    if (VehicleController* vc = TheManager::drivo_controller.Get()) vc->ABS = !vc->ABS;
    ShowCarState();
}

void CarButtons::EspButton() {
    if (VehicleController* vc = TheManager::drivo_controller.Get()) {
        vc->ESP = !vc->ESP;
        // TCS is flipped, not copied from ESP, so the two stay equal only if they started equal.
        // The indicator follows ESP.
        vc->TCS = !vc->TCS;
    }
    ShowCarState();
}

void CarButtons::DriftGripButton() {
    TheManager::driftExtremeMode = !TheManager::driftExtremeMode;
    TheManager::driftMode = !TheManager::driftMode;
    // Called after both flags have changed, so the wheel settings are applied with the new mode
    // already in place.
    if (VehicleController* vc = TheManager::drivo_controller.Get()) vc->ApplyWheelSettings();
    ShowCarState();
}

// Without a controller the ABS and ESP indicators keep their last state, but the drift or grip
// pair is still refreshed.
void CarButtons::ShowCarState() {
    if (VehicleController* vc = TheManager::drivo_controller.Get()) {
        Indicate(absOnObject, absOffObject, vc->ABS);
        Indicate(espOnObject, espOffObject, vc->ESP);
    }
    Indicate(driftOnObject, gripOnObject, TheManager::driftExtremeMode);
}

void CarButtons::Reflect() {
    TypeBuilder<CarButtons>("CarButtons")
        .Field("headLightButton", &CarButtons::headLightButton)
        .Field("headlightsOnObject", &CarButtons::headlightsOnObject)
        .Field("headlightsOffObject", &CarButtons::headlightsOffObject)
        .Field("absOnObject", &CarButtons::absOnObject)
        .Field("absOffObject", &CarButtons::absOffObject)
        .Field("espOnObject", &CarButtons::espOnObject)
        .Field("espOffObject", &CarButtons::espOffObject)
        .Field("driftOnObject", &CarButtons::driftOnObject)
        .Field("gripOnObject", &CarButtons::gripOnObject)
        .Field("headLightsOn", &CarButtons::headLightsOn);
}

}  // namespace dg
