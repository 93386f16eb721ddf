/*
 * Shows one of three steering objects according to the stored controller type, then loads the
 * sensitivities, both at start and on each later call of ApplySettings.
 */
#include "game/car/controls/DriveControlsLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/Prefs.h"
#include "game/car/controls/SteeringControls.h"
#include "game/core/ProfileKeys.h"

namespace dg {

void DriveControlsLayout::Start() {
    ApplySettings();
}

void DriveControlsLayout::ApplySettings() {
    const int type = Prefs::GetInt(keys::PerPlayer(keys::kCurrentControllerType));
    // A stored value other than 0, 1 or 2 leaves all three hidden.
    if (GameObject* a = arrows.Get()) a->SetActive(type == 0);
    if (GameObject* w = steeringWheel.Get()) w->SetActive(type == 1);
    if (GameObject* t = tilt.Get()) t->SetActive(type == 2);
    SteeringWheel_Tarvik* wheel = nullptr;
    // This lookup does not depend on the type; if it finds no wheel, the arrow and tilt
    // sensitivities are still applied.
    if (GameObject* w = steeringWheel.Get()) wheel = w->GetComponentInChildren<SteeringWheel_Tarvik>(true);
    control_sensitivity::ApplyFromProfile(wheel);
}

void DriveControlsLayout::Reflect() {
    using T = DriveControlsLayout;
    TypeBuilder<T>("DriveControlsLayout")
        .Field("arrows", &T::arrows)
        .Field("steeringWheel", &T::steeringWheel)
        .Field("tilt", &T::tilt)
        .Operation("ApplySettings", &T::ApplySettings);
}

}  // namespace dg
