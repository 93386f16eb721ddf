#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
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
class Transform;
class UiLabel;
class AudioSource;
class AudioClip;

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
    // A scene value: the market opens over its own opaque background instead of the frozen world.
    bool map = false;
    bool marketOpen = false;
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
    // --- the market (over driving, the pause menu or a bet page; closing returns there) ---
    void OpenMarket();
    void CloseMarket();
    // Leaves the market and whatever menu was under it: the car is the player's again.
    void CloseMarketAsk();
    // The HUD's rewarded-video button (the free-roam video's reward).
    void WatchRewardedVideo();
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

    // --- world contacts: pick-ups, shops, borders, regions, zones, repair, reset ---
    std::string shopToEnter;
    std::string lockedMapTitle;
    std::string lockedMapInfo;
    bool noGravity = false;
    bool reverbOn = false;
    bool burnedTires = false;
    bool crashedCar = false;
    float remainingTireTime = 100.0f;
    float remainingDurability = 100.0f;
    float defaultForwardFriction = 1.0f;
    float defaultSidewaysFriction = 1.0f;
    float headlightRange = 0.0f;
    // Pick-up notices (objects of the prefab): each pops in and fades out, and hides itself at the end.
    Ref<GameObject> generalCashParent;
    Ref<GameObject> generalCashPivot;
    Ref<UiLabel> generalCashLabel;
    Ref<GameObject> mapCollectedParent;
    Ref<GameObject> mapCollectedBackground;
    Ref<GameObject> diamondCollectParent;
    Ref<GameObject> diamondCollectPivot;
    Ref<GameObject> diamondVortex;
    void DisableCashNotice();
    void DisableDiamondNotice();
    void DisableMapNotice();
    // The shop entrance's offer (its button enters, as Return does) and the locked region's notice.
    Ref<GameObject> shopEnterParent;
    Ref<GameObject> shopEnterPivot;
    Ref<UiLabel> shopEnterTitle;
    Ref<UiLabel> shopEnterDescriptionLabel;
    Ref<GameObject> lockedMapParent;
    Ref<UiLabel> lockedMapTitleLabel;
    Ref<UiLabel> lockedMapInfoLabel;
    void DisableLockedMap();
    // Switched on inside reverb zones.
    Ref<GameObject> audioReverbZone;
    // The car's damage effects: the engine smoke ("Misc/EngineCrashedSmoke"), the sparks of the bare rear
    // rims ("Misc/RimSparkle") and the burst's smoke ("Misc/TireExplode"); the sound on `effectPlayer`.
    Ref<AudioSource> effectPlayer;
    Ref<GameObject> crashFinishedSmoke;
    Ref<GameObject> rimSparkleObjectRL;
    Ref<GameObject> rimSparkleObjectRR;
    // The region the car drives in: "City", "Offroad", "Airport" or "Port".
    std::string region = "City";
    static std::string DiamondKey(const std::string& diamondID);
    static std::string ItemKey(const std::string& itemType, const std::string& itemID);
    void GeneralCash(int cash);
    void GeneralItem(const std::string& itemType, const std::string& itemID);
    void MapCollected();
    void DiamondCollect(const std::string& diamondID);
    void ShopTrigger(const std::string& shopName, bool stayingInside);
    void EnterShop();
    void LockedMapInfo(const std::string& mapName);
    void EnableCity();
    void DisableCity();
    void EnableOffroad();
    void DisableOffroad();
    void EnableAirport();
    void DisableAirport();
    void EnablePort();
    void DisablePort();
    void EnterNoGravityZone();
    void ExitNoGravityZone();
    void AudioReverbZoneEnter();
    void AudioReverbZoneExit();
    void RepairCarTrigger(GameObject* trigger);
    void TireTrigger(GameObject* trigger);
    void BurnedTires();
    void RepairCar();
    void ResetCar();
    void RestartZone(Transform* restartTransform);
    void RestartZoneAt(GameObject* restartPoint);
    void CrashedCarFinished();
    // A hard hit: one of the crash clips ("Audios/CrashHuman"), chosen at random; the strength is not used.
    void CrashedCar(float intensity);
    // The navigation arrow (one at a time: a new one replaces the old). It is first set, when the car is
    // released, on the nearest event starter still in the world, or on the car shop when none is left.
    Ref<GameObject> navArrow;
    void InstantiateNavArrow(GameObject* lookTarget);
    void PointToNearestStarter();
    void PointToShop(const std::string& shopName);
    // Car wear, per frame: tyres lose 1 point (of 100) every kDriftMetresPerTyrePoint metres of drift and
    // burst at 0; the body loses kDurabilityPerImpactMs points per m/s of a hard impact's speed change above
    // kHardImpactMs and smokes at 0. Five minutes of hard drifting wears the tyres out.
    static constexpr float kDriftMetresPerTyrePoint = 60.0f;
    static constexpr float kHardImpactMs = 6.0f;
    static constexpr float kDurabilityPerImpactMs = 3.0f;
    void WearCar(float driftMetres, float impactMs);

    // Stores what this visit added (totals, the hour, bonuses still due) when the scene is left in any way.
    void SaveOnLeave();

    static void Reflect();
    static void ReflectWorldContacts();

  private:
    Routine RestartRoutine(Ref<Transform> point);
    Routine GravityLoopAfter(float seconds);
    void SetRegionView(float farScale, float lightRange);
    void EnterRegion(const char* name);
    float defaultRange_ = 0.0f;
    void LeaveNoGravity();
    GameObject* HudChild(std::string_view path) const;
    RoutineHandle gravityCo_;
    void WorldFrame(const VehicleController& car);
    Vec3 lastVelocity_{0.0f};
    bool haveVelocity_ = false;
    bool navArrowSet_ = false;
    void ShowWear();
    void ShowRearTyres(bool shown);
    std::shared_ptr<AudioClip> tireBlowClip_;
    std::vector<std::shared_ptr<AudioClip>> crashHumanClips_;
    int shownTyres_ = -1;
    int shownBody_ = -1;
    void AddCash(int cash);
    void MirrorScoring();
    static constexpr int kSamplesPerSave = 30;
    bool saved_ = false;
    int driveSamples_ = 0;
};

}  // namespace dg
