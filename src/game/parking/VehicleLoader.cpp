/*
 * Builds the car in one pass. Stored choices are completed first, the car is assembled, and the
 * references TheManager then holds are used to tune the controller and the camera before the
 * driving controls are added. A failed build or an absent car object ends the pass with null,
 * while an absent controller, camera or controls prefab only skips its own step.
 */
#include "game/parking/VehicleLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/car/CarAssembly.h"
#include "game/car/CarCatalogue.h"
#include "game/car/CarPaint.h"
#include "game/car/CarPerformance.h"
#include "game/car/FirstRun.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"

namespace dg {

GameObject* VehicleLoader::SpawnCar(Transform* start) {
    // A player who never opened the garage still has a car to park.
    if (Prefs::GetInt(keys::kGameStatus) == 0)
        if (auto entry = CarCatalogue::ReadEntry(first_run::kFirstCarID))
            first_run::WriteFirstRunProfile(*entry);
    // The ID is read after the first-run step, so a profile written there is already visible here.
    first_run::EnsureStockChoices(Prefs::GetString(keys::kCurrentCarID));
    if (!CarAssembly::CreateCarForGamePlay(start)) {
        Log::Error("parking: the current car could not be built");
        return nullptr;
    }
    CarPerformance::EnableCarSounds(true);
    CarPaint::SetBrakeMaterial(TheManager::brakeLightsOnDefaultEmmision);
    GameObject* car = TheManager::carObject.Get();
    if (!car) return nullptr;
    car->SetTag("Player");
    if (VehicleController* vc = TheManager::drivo_controller.Get()) {
        vc->maxspeed = kMaxSpeed;
        vc->useNOS = false;
        // Both steering angles become equal, so the high-speed setting no longer differs from the
        // normal one.
        vc->highspeedsteerAngle = vc->steerAngle;
    }
    if (VehicleCamera* cam = TheManager::drivo_camera.Get()) {
        cam->TPSDistance = 8.5f;
        cam->TPSHeight = 6.5f;
        cam->useShake = false;
        TheManager::mainGamePlayCam = cam->gameObject().GetComponentInChildren<Camera>(true);
    }
    if (auto controls = Resources::Load<Prefab>("UI/DriveControls"))
        if (GameObject* ui = Resources::Instantiate(*controls))
            // No boost in a car park.
            if (Transform* nos = ui->transform().Find("NOS")) nos->gameObject().SetActive(false);
    return car;
}

}  // namespace dg
