/*
 * On each physics step, tests whether the sensor's point lies within the car's footprint and
 * writes a change to the matching flag of the level controller.
 */
#include "game/parking/ParkingSensor.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/parking/ParkingManager.h"

namespace dg {

void ParkingSensor::FixedUpdate() {
    ParkingManager* m = manager.Get();
    GameObject* car = m ? m->car.Get() : nullptr;
    if (!car) return;
    // Working in the car's frame takes its heading into account: with the default sizes, a point 2
    // m ahead and 0.9 m aside is covered, but 1 m aside is not.
    const Vec3 local = car->transform().InverseTransformPoint(transform().position());
    const bool now =
        std::abs(local.x) <= halfWidth && std::abs(local.z) <= halfLength && std::abs(local.y) < 2.0f;
    if (now == seen) return;
    seen = now;
    bool* flags[] = {&m->t0, &m->t1, &m->t2, &m->t3, &m->tFront, &m->tBack};
    if (flag >= 0 && flag < 6) *flags[flag] = now;
}

void ParkingSensor::Reflect() {
    TypeBuilder<ParkingSensor>("ParkingSensor")
        .Field("flag", &ParkingSensor::flag)
        .Field("halfWidth", &ParkingSensor::halfWidth)
        .Field("halfLength", &ParkingSensor::halfLength)
        .Field("seen", &ParkingSensor::seen);
}

}  // namespace dg
