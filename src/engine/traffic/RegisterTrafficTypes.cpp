/*
 * Runs the Reflect of the car, system and spawner types in one call, in that order.
 */
#include "engine/traffic/RegisterTrafficTypes.h"

#include "engine/traffic/TrafficCar.h"
#include "engine/traffic/TrafficSpawner.h"
#include "engine/traffic/TrafficSystem.h"

namespace dg {

void RegisterTrafficTypes() {
    TrafficCar::Reflect();
    TrafficSystem::Reflect();
    TrafficSpawner::Reflect();
}

}  // namespace dg
