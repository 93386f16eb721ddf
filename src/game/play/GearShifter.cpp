/*
 * Switches between manual and automatic gears and passes shift requests to the car's
 * VehicleController. The Enable methods change only the live state: the static automaticGear flag,
 * the manual shifting parent object and the two button colours. The ShiftingButton methods do the
 * same and also store the choice per player, so code that restores a setting can call Enable
 * without writing it back.
 */
#include "game/play/GearShifter.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiWidget.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/play/PlayColors.h"

namespace dg {

void GearShifter::EnableManualShifting() {
    VehicleController::automaticGear = false;
    if (GameObject* p = manualGearShiftingParent.Get()) p->SetActive(true);
    if (UiWidget* b = enableManualShiftingButton.Get()) b->color = play_colors::kActivated;
    if (UiWidget* b = enableAutomaticShiftingButton.Get()) b->color = play_colors::kDefault;
}

void GearShifter::EnableAutomaticShifting() {
    VehicleController::automaticGear = true;
    if (GameObject* p = manualGearShiftingParent.Get()) p->SetActive(false);
    if (UiWidget* b = enableManualShiftingButton.Get()) b->color = play_colors::kDefault;
    if (UiWidget* b = enableAutomaticShiftingButton.Get()) b->color = play_colors::kActivated;
}

void GearShifter::ManualShiftingButton() {
    EnableManualShifting();
    // 1 stands for manual and 0 for automatic; MenuController::Start also takes type 1 as manual.
    Prefs::SetInt(keys::PerPlayer(keys::kCurrentGearShiftingType), 1);
}

void GearShifter::AutomaticShiftingButton() {
    EnableAutomaticShifting();
    Prefs::SetInt(keys::PerPlayer(keys::kCurrentGearShiftingType), 0);
}

void GearShifter::GearUp() {
    VehicleController* vc = TheManager::drivo_controller.Get();
    // Gears count from 0, so with five gears the top one is 4 and a request there is dropped.
    if (!vc || vc->changingGear || vc->currentGear >= vc->totalGears() - 1) return;
    vc->GearChange(vc->direction == -1 ? 0 : vc->currentGear + 1);
}

void GearShifter::GearDown() {
    VehicleController* vc = TheManager::drivo_controller.Get();
    // A negative gear is already reverse, so there is nothing lower to ask for.
    if (!vc || vc->currentGear < 0) return;
    vc->GearChange(vc->currentGear - 1);
}

void GearShifter::Reflect() {
    TypeBuilder<GearShifter>("GearShifter")
        .Field("manualGearShiftingParent", &GearShifter::manualGearShiftingParent)
        .Field("enableManualShiftingButton", &GearShifter::enableManualShiftingButton)
        .Field("enableAutomaticShiftingButton", &GearShifter::enableAutomaticShiftingButton)
        .Operation("GearUp", &GearShifter::GearUp)
        .Operation("GearDown", &GearShifter::GearDown);
}

}  // namespace dg
