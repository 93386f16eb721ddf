/*
 * Moves the current car to a chosen spot with matching body and wheel speeds, and offers the
 * launch ramp run-up as a ready-made call to the same placement.
 */
#include "game/dev/ProvingGroundPlaces.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/TheManager.h"
#include "game/play/MenuController.h"
#include "scenarios/ProvingGround.h"

namespace dg {

void ProvingGroundPlaces::PlaceCar(float x, float z, float yawDegrees, float speedKmh) {
    GameObject* car = TheManager::carObject.Get();
    if (!car) return;
    const Quat rot = glm::angleAxis(yawDegrees * kDeg2Rad, Vec3(0, 1, 0));
    // The extra 0.3 above the rest height lets the car settle from above.
    car->transform().SetPositionAndRotation(Vec3(x, proving::kRestHeight + 0.3f, z), rot);
    const float v = speedKmh / 3.6f;
    if (auto* rb = car->GetComponent<RigidBody>()) {
        // Velocity follows the nose: 72 km/h gives v = 20 m/s, and a yaw of 90 degrees sends it
        // along +x.
        rb->SetVelocity(rot * Vec3(0.0f, 0.0f, v));
        rb->SetAngularVelocity(Vec3(0.0f));
    }
    // A wheel rolls without slip at v / radius; left at its old spin, it would skid and change the
    // car's speed.
    if (VehicleController* vc = TheManager::drivo_controller.Get())
        for (int i = 0; i < 4; ++i)
            if (WheelCollider* w = vc->wheel(i)) w->SetAngularVelocity(v / w->radius);
    if (MenuController* play = MenuController::current()) play->CarMovedByGame();
}

void ProvingGroundPlaces::BeforeLaunchRamp(float speedKmh) {
    PlaceCar(proving::kLaunchRampStart.x, proving::kLaunchRampStart.z - 40.0f, 0.0f, speedKmh);
}

void ProvingGroundPlaces::Reflect() {
    TypeBuilder<ProvingGroundPlaces>("ProvingGroundPlaces")
        .Operation("PlaceCar", &ProvingGroundPlaces::PlaceCar)
        .Operation("BeforeLaunchRamp", &ProvingGroundPlaces::BeforeLaunchRamp);
}

}  // namespace dg
