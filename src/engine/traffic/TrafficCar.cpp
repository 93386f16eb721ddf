/*
 * Records how hard other bodies strike a traffic car, for later reading, and registers its tunable
 * fields by name; the hit record itself is left out of that registration.
 */
#include "engine/traffic/TrafficCar.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collision.h"
#include "engine/physics/WheelCollider.h"

namespace dg {

void TrafficCar::OnCollisionEnter(const Collision& collision) {
    // The ground and kerbs carry no body; only other bodies knock a car off its lane.
    if (!collision.rigidbody) return;
    const float speed = glm::length(collision.relativeVelocity);
    if (speed < hitSpeed) return;
    hit = true;
    // Keeps the largest of several contacts: 2, then 5, then 3 m/s leaves 5. It never falls here,
    // so the reader must reset it along with the flag.
    hitStrength = std::max(hitStrength, speed);
}

void TrafficCar::Reflect() {
    TypeBuilder<TrafficCar>("TrafficCar")
        .Field("wheels", &TrafficCar::wheels)
        .Field("nearModel", &TrafficCar::nearModel)
        .Field("farModel", &TrafficCar::farModel)
        .Field("lamps", &TrafficCar::lamps)
        .Field("maxMotorTorque", &TrafficCar::maxMotorTorque)
        .Field("maxBrakeTorque", &TrafficCar::maxBrakeTorque)
        .Field("maxSteerAngle", &TrafficCar::maxSteerAngle)
        .Field("hitSpeed", &TrafficCar::hitSpeed);
}

}  // namespace dg
