#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/car/CarCollision.h"
#include "game/play/DriftJumpScoring.h"

namespace dg {

class GameObject;
class VehicleController;
class PlayHud;
class PauseMenu;
class PlayCameras;
class GearShifter;
class CarButtons;
class DistanceTotals;
class PlayExits;
class Minimap;
class ContactMarker;

// The one controller of the play scene, as a facade: the operations buttons, fades, markers and events
// call are here by the names the game uses; each capability (HUD, pause, cameras, gears, car buttons,
// distance totals, exits, minimap, scoring) is its own class with its own state. It lives in the prefab
// "Play/MenuController" with all the play UI under it, and publishes itself in TheManager::menuController.
class MenuController : public Component, public CarFlightListener {
  public:
    // Capabilities (objects of the prefab).
    Ref<PlayHud> hud;
    Ref<PauseMenu> pause;
    Ref<PlayCameras> cameras;
    Ref<GearShifter> gears;
    Ref<CarButtons> carButtons;
    Ref<DistanceTotals> totals;
    Ref<PlayExits> exits;
    Ref<Minimap> minimap;
    // The opening fade; its end releases the car.
    Ref<GameObject> faderpanel;
    Ref<GameObject> faderstart;

    // --- state read by scripts and other parts of the scene ---
    bool paused = false;
    bool eventMenu = false;
    bool carReleased = false;
    float mileMultiplier = 1.0f;
    int eventLevel = 0;
    int totalCollectedCash = 0;
    int totalDriftScore = 0;
    DriftJumpScoring scoring;
    // The scoring's state as of the last frame, for scripts and other components.
    float scoreToShow = 0.0f;
    float jumpScore = 0.0f;
    float lastJumpMetres = 0.0f;
    float driftKM = 0.0f;
    float jumpKM = 0.0f;
    int bonusCashTemp = 0;
    int pendingCash = 0;
    bool cashBonusActive = false;
    bool driftActivated = false;
    bool jumpActivated = false;

    static MenuController* current();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- CarFlightListener ---
    void OnCarLanded() override;
    void OnCarTookOff(const Vec3& point) override;

    // --- pause, settings, units ---
    void PauseGame();
    void PlayGame();
    void OpenPauseGeneral();
    void OpenPauseSettings();
    void SetAudioVolume();
    void SetCameraViewDistance();
    void SetArrowSensitivity();
    void SetSteeringWheelSensitivity();
    void SetTiltSensitivity();
    void SetGuiSizeValue();
    void UseKM();
    void UseMile();
    // --- cameras ---
    void ChangeCamera();
    void UseTPSCamera();
    void UseHoodCamera();
    void UseInsideCamera();
    void UseCinematicCamera();
    void ChangeCinematicCameraPosition();
    // --- gears and car buttons ---
    void ManualShiftingButton();
    void AutomaticShiftingButton();
    void EnableManualShifting();
    void EnableAutomaticShifting();
    void GearUp();
    void GearDown();
    void HeadLightsButton();
    void EnableHeadLights();
    void DisableHeadLights();
    void AbsButton();
    void EspButton();
    void DriftGripButton();
    void ActivateArrowsController();
    void ActivateSteeringController();
    void ActivateTiltController();
    // --- leaving ---
    void RestartGameButton();
    void BackToGarageButton();
    void OpenBrontide();
    // --- HUD ---
    void OpenMessage(const std::string& messageText);
    void OpenMessageYield(float waitTime, const std::string& messageText);
    void UpdateTopBar();
    // --- totals ---
    void UpdateDriveKM();
    void SaveCurrentValues();
    void SaveGame();
    // --- car ---
    void EnableCarSounds(bool enabledSources);
    void SetActiveAllButtons(bool activated);
    void ResetCarInputs();
    void SetGuiSizes();
    void KeepCarSamePlace();
    // Hands the car to the player (the end of the opening fade).
    void ReleaseCar();
    // The game moved the car (reset, restart zone, event placement): no score, no distance for the move.
    void CarMovedByGame();
    // --- scoring (the contact layer and events call these) ---
    void CollidedCar();
    void CarHit();
    void DoubleScoreTrigger(GameObject* trigger);
    void CashBonusAreaEnter();
    void CashBonusAreaExit();
    void FinishedScore();
    void ExtraNos();
    // --- ends of fades ---
    void DestroyFader();
    void DisableFaderPanel();
    void DisableRenderTexture();
    void DisableMessage();
    void DisableScorePopup();
    void DisableEffects();

    // Stores what this visit added (totals, the hour, bonuses still due) when the scene is left in any way.
    void SaveOnLeave();

    static void Reflect();

  private:
    void AddCash(int cash);
    void MirrorScoring();
    static constexpr int kSamplesPerSave = 30;
    bool saved_ = false;
    int driveSamples_ = 0;
};

}  // namespace dg
