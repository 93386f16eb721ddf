/*
 * Each LateUpdate reduces the car's state to two whole numbers and compares them with those last
 * shown; without a car the labels keep their text.
 */
#include "game/car/controls/SpeedReadout.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiLabel.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/TheManager.h"

namespace dg {

void SpeedReadout::LateUpdate() {
    VehicleController* car = TheManager::drivo_controller.Get();
    if (!car) return;
    const int speed = static_cast<int>(std::lround(std::fabs(car->displaySpeed())));
    // The number is remembered only once a label has taken it, so a label assigned later still
    // gets its text.
    if (speed != shownSpeed_ && speedLabel) {
        shownSpeed_ = speed;
        speedLabel->SetText(std::to_string(speed));
    }
    // currentGear counts from 0, so 0 is shown as 1; a negative direction wins over it and shows
    // R.
    const int gear = car->direction < 0 ? -1 : car->currentGear + 1;
    if (gear != shownGear_ && gearLabel) {
        shownGear_ = gear;
        gearLabel->SetText(gear < 0 ? "R" : std::to_string(gear));
    }
}

void SpeedReadout::Reflect() {
    TypeBuilder<SpeedReadout>("SpeedReadout")
        .Field("speedLabel", &SpeedReadout::speedLabel)
        .Field("gearLabel", &SpeedReadout::gearLabel);
}

}  // namespace dg
