/*
 * Makes the parking mode's component types known through their Reflect functions first, then
 * registers the scenes of the mode as the last step.
 */
#include "game/parking/RegisterParkingTypes.h"

#include "game/parking/CollisionItem.h"
#include "game/parking/ParkingLevelMenu.h"
#include "game/parking/ParkingManager.h"
#include "game/parking/ParkingScenes.h"
#include "game/parking/ParkingSensor.h"

namespace dg {

void RegisterParkingTypes() {
    ParkingManager::Reflect();
    ParkingSensor::Reflect();
    CollisionItem::Reflect();
    ParkingLevelMenu::Reflect();
    parking::RegisterParkingScenes();
}

}  // namespace dg
