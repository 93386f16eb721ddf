/*
 * Switches the play camera between its views by changing its mode, its parent and which car parts
 * show. The camera, the car and the cinematic points are fetched from TheManager on each call, and
 * a missing one skips the steps that need it. currentCameraModeNumber serves the two views on the
 * button, while usingCinematicCamera gates the aiming in LateUpdate and the change of cinematic
 * point.
 */
#include "game/play/PlayCameras.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/Prefs.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/car/CarKeepers.h"
#include "game/car/CarPaint.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/play/PlaySettings.h"

namespace dg {
namespace {
void SetActive(GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}
// Null when there is no car keeper or the anchor is not set; SetActive above accepts null, so the
// result can be passed straight on.
GameObject* Anchor(bool hood) {
    CarKeeper* k = TheManager::carKeeper.Get();
    if (!k) return nullptr;
    Transform* t = hood ? k->hoodCameraTransform.Get() : k->insideCameraTransform.Get();
    return t ? &t->gameObject() : nullptr;
}
GameObject* WheelModels() {
    CarKeeper* k = TheManager::carKeeper.Get();
    return k ? k->wheelTransforms.Get() : nullptr;
}
}  // namespace

// Detaches the camera first, since the other views leave it parented to an anchor or a cinematic
// point. Setting the number to 0 makes the next button press go to the hood view.
void PlayCameras::UseTPSCamera() {
    VehicleCamera* cam = TheManager::drivo_camera.Get();
    usingCinematicCamera = false;
    if (cam) {
        cam->transform().SetParent(nullptr, true);
        cam->ChangeCamera(VehicleCamera::CameraMode::TPS);
    }
    currentCameraMode = "TPS";
    SetActive(Anchor(true), false);
    SetActive(Anchor(false), false);
    SetActive(WheelModels(), true);
    if (headLightsOn) SetActive(TheManager::headLensFlares.Get(), true);
    currentCameraModeNumber = 0;
}

// Turning off the opposite anchor allows a direct change between hood and inside. The mode number
// is left alone, so after the inside view the button goes on from its own last view: from 0 to
// hood, from 1 to third person.
void PlayCameras::UseAnchorView(bool hood) {
    GameObject* anchor = Anchor(hood);
    SetActive(anchor, true);
    SetActive(Anchor(!hood), false);
    if (VehicleCamera* cam = TheManager::drivo_camera.Get()) {
        cam->ChangeCamera(VehicleCamera::CameraMode::FPS);
        if (anchor) {
            // The car's anchors sit at the eye point itself.
            cam->transform().SetParent(&anchor->transform(), false);
            cam->transform().SetLocalPosition(Vec3(0.0f));
            cam->transform().SetLocalRotation(Quat(1, 0, 0, 0));
        }
    }
    currentCameraMode = hood ? "Hood" : "Inside";
    usingCinematicCamera = false;
    SetActive(WheelModels(), false);
    SetActive(TheManager::headLensFlares.Get(), false);
}

void PlayCameras::UseHoodCamera() {
    UseAnchorView(true);
}

void PlayCameras::UseInsideCamera() {
    UseAnchorView(false);
}

void PlayCameras::ChangeCamera() {
    if (VehicleCamera* cam = TheManager::drivo_camera.Get()) cam->useShake = false;
    currentCameraModeNumber += 1;
    // 0 becomes 1 (hood); 1 becomes 2, which wraps to 0 (third person).
    if (currentCameraModeNumber >= 2) currentCameraModeNumber = 0;
    if (currentCameraModeNumber == 1)
        UseHoodCamera();
    else
        UseTPSCamera();
}

int PlayCameras::CinematicPointCount() const {
    GameObject* parent = TheManager::cinematicCameraPositionsParent.Get();
    return parent ? parent->transform().childCount() : 0;
}

void PlayCameras::PlaceOnCinematicPoint(int index) {
    GameObject* parent = TheManager::cinematicCameraPositionsParent.Get();
    VehicleCamera* cam = TheManager::drivo_camera.Get();
    if (!parent || !cam) return;
    Transform* point = parent->transform().GetChild(index);
    if (!point) return;
    point->gameObject().SetActive(true);
    cam->transform().SetParent(point, false);
    cam->transform().SetLocalPosition(Vec3(0.0f));
    cam->transform().SetLocalRotation(Quat(1, 0, 0, 0));
}

void PlayCameras::UseCinematicCamera() {
    const int points = CinematicPointCount();
    if (points < 2) return;
    usingCinematicCamera = true;
    SetActive(TheManager::cinematicCameraPositionsParent.Get(), true);
    if (VehicleCamera* cam = TheManager::drivo_camera.Get())
        cam->ChangeCamera(VehicleCamera::CameraMode::FPS);
    previousCinematicRandom = Random::Range(0, points - 1);
    PlaceOnCinematicPoint(previousCinematicRandom);
    currentCameraMode = "Cinematic";
    SetActive(Anchor(true), false);
    SetActive(Anchor(false), false);
    SetActive(WheelModels(), true);
}

void PlayCameras::ChangeCinematicCameraPosition() {
    const int points = CinematicPointCount();
    if (points < 2 || !usingCinematicCamera) return;
    const int a = Random::Range(1, 5);
    // The modulus keeps the index between 0 and points - 2, and the check for two points keeps it
    // from being zero. With 5 points, a step of 3 and a stored 2, (3 + 2) % 4 gives point 1.
    PlaceOnCinematicPoint((a + previousCinematicRandom) % (points - 1));
    previousCinematicRandom = a;
}

// stockTpsHeight starts at 0 and must be set before this runs, or the camera height comes out as
// 0. A missing key counts as 1, which gives 1.195 times the stock distance and 1.03 times the
// stock height.
void PlayCameras::ApplyViewDistance() {
    VehicleCamera* cam = TheManager::drivo_camera.Get();
    if (!cam) return;
    const std::string key = keys::PerPlayer(keys::kCarViewDistanceMultiplier);
    const float m = play_settings::UsableViewDistance(Prefs::GetFloat(key), Prefs::HasKey(key));
    cam->TPSDistance = play_settings::ThirdPersonDistance(CarPaint::stockCarViewDistance(), m);
    cam->TPSHeight = play_settings::ThirdPersonHeight(stockTpsHeight, m);
}

void PlayCameras::LateUpdate() {
    if (!usingCinematicCamera) return;
    VehicleCamera* cam = TheManager::drivo_camera.Get();
    GameObject* car = TheManager::carObject.Get();
    // Placing the camera on a point clears its local rotation and the car keeps moving, so the aim
    // is renewed on each call.
    if (cam && car) cam->transform().LookAt(car->transform().position() + Vec3(0.0f, 0.6f, 0.0f));
}

void PlayCameras::Reflect() {
    TypeBuilder<PlayCameras>("PlayCameras")
        .Field("currentCameraMode", &PlayCameras::currentCameraMode)
        .Field("currentCameraModeNumber", &PlayCameras::currentCameraModeNumber)
        .Field("usingCinematicCamera", &PlayCameras::usingCinematicCamera)
        .Operation("ChangeCamera", &PlayCameras::ChangeCamera)
        .Operation("UseInsideCamera", &PlayCameras::UseInsideCamera)
        .Operation("UseCinematicCamera", &PlayCameras::UseCinematicCamera);
}

}  // namespace dg
