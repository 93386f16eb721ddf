#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace dg {

class GameObject;
class Transform;
class Component;
class Material;
class Camera;
class Light;
class AudioSource;
class VehicleController;
class VehicleCamera;
class CarCollision;
class CarKeeper;
class PartKeeperSimple;
class MenuController;
class ShopManager;

// The game-wide state that lives across scenes, and the game's shared operations. Static only: never
// instantiated. Nothing here is saved; the profile is the only persistent state. References into a
// scene read empty once that scene unloads, and each scene rebuilds what it needs.
class TheManager {
  public:
    TheManager() = delete;

    // Restores every field to its initial value (a new run of the game; tests).
    static void ResetState();

    // A car's level from the catalogue, which the car subsystem owns and installs here when it registers.
    using CarLevelLookup = std::optional<int> (*)(const std::string& carID);
    static CarLevelLookup carLevelOf;

    // --- current car: run-time objects ---
    static Ref<VehicleController> drivo_controller;
    static Ref<GameObject> carObject;
    static Ref<VehicleCamera> drivo_camera;
    static Ref<Camera> mainGamePlayCam;
    static Ref<CarCollision> carCollision;
    static Ref<CarKeeper> carKeeper;
    static Ref<PartKeeperSimple> currentPartKeeperSimple;
    static Ref<GameObject> carPartsSimple;
    static Ref<GameObject> currentPartsPosition;
    static std::array<Ref<GameObject>, 4> currentWheelPositions;
    static std::array<Ref<GameObject>, 4> rims;
    static std::array<Ref<GameObject>, 4> tires;
    static std::vector<Ref<GameObject>> calipers;
    static Ref<Light> headLight;
    static Ref<GameObject> headLightsParent;
    static Ref<GameObject> cinematicCameraPositionsParent;
    static Ref<AudioSource> offroadAudioSource;
    static std::shared_ptr<Material> skidMat;
    static Ref<GameObject> brakeLensFlares;
    static Ref<GameObject> backLensFlares;
    static Ref<GameObject> reverseLensFlares;
    static Ref<GameObject> headLensFlares;
    static Ref<GameObject> indicatorLensFlares;
    static Ref<Transform> carStartTransform;
    static Ref<Transform> headLensPivot;
    static Ref<Transform> cameraPosition;
    static bool carInstantiated;

    // --- current car: stored choices ---
    static std::string currentCarID;
    static std::string currentRimType;
    static std::string currentRimID;
    static std::string currentTireSizeID;
    static std::string currentTireType;
    static std::string currentTireSideID;
    static std::string currentHoodID;
    static std::string currentRoofScoopID;
    static std::string currentSpoilerID;
    static std::string currentVinylID;
    static std::string currentVinylType;
    static std::string currentWindowStickerID;
    static float currentWideBodyWidth;

    // --- current car: performance ---
    static int currentEngineLevel;
    static int currentTransmissionLevel;
    static int currentTurboLevel;
    static int currentTireLevel;
    static int currentSuspensionLevel;
    static int currentChassisLevel;
    static int currentCarLevel;
    static float engineTorqueToSet;
    static float maxSpeedToSet;
    static float steerHelperToSet;
    static float gearDelayToSet;
    static float turboToSet;
    static float currentOffroadAbility;
    static float transmissionBarMultiplier;
    static float normalizedTorque;
    static float normalizedHandling;
    static float normalizedOffroad;
    static std::string currentCarType;
    static std::string currentDriveline;
    static std::string currentFuelType;
    static float currentWeight;
    static float maxEngineTorque;
    static float maxSpeed;
    static float maxNosTank;
    static float stockFrontPositionX;
    static float stockRearPositionX;
    static float widthFactorForWideBodies;
    static float defaultRigidDrag;
    static bool dontApplyDownforce;

    // --- shared car materials ---
    static std::shared_ptr<Material> carMainMaterial;
    static std::shared_ptr<Material> hoodMat;
    static std::shared_ptr<Material> roofMat;
    static std::shared_ptr<Material> spoilerMat;
    static std::shared_ptr<Material> windowMat;
    static std::shared_ptr<Material> sideBackWindowMat;
    static std::shared_ptr<Material> rimMat;
    static std::shared_ptr<Material> tireSideMat;
    static std::shared_ptr<Material> caliperMat;
    static std::shared_ptr<Material> diskMat;
    static std::shared_ptr<Material> diskMatDiffuse;
    static std::shared_ptr<Material> wheelsLOD;
    static std::shared_ptr<Material> carLedMat;
    static std::shared_ptr<Material> brakeLightMat;
    static float softnessMultiplier;
    static float paintMetallic;
    static float brakeLightsOnDefaultEmmision;
    static float currentHeadLensFlareStrenght;

    // --- scene and mode state ---
    static std::string currentScene;
    static bool menu;
    static bool trafficMode;
    static bool driftMode;
    static bool driftExtremeMode;
    static std::string currentMapID;
    static std::string currentPlayerName;
    static int mainGarageOpenedCount;
    static float theGameHour;
    static Ref<MenuController> menuController;
    static Ref<GameObject> currentEventParent;
    static Ref<ShopManager> shopManager;
    static Ref<GameObject> marketParent;
    static bool boosting;
    static float lastFov;
    static bool useBlurEffect;
    static bool burnedTires;
    static float tireTime;
    static float durability;
    static float mileMultiplier;
    static std::string currentSpeedUnit;
    static std::string currentDistanceUnit;
    static float lastWatchedRewarded;
    static bool rewardedGameplayWatched;
    static Ref<GameObject> nosLightEffectParent;
    static std::array<std::string, 11> leagues;
    static std::array<int, 11> requiredCups;
    static int i;

    // --- scene flow and settings ---
    static int currentGraphicsLevel();
    static void UpdateGameHour(float timeMinutes);
    static void EventParentInstantiate();
    static void SetControllerType(const std::string& controllerType);
    static void GetControllerType();

    // --- UI transitions: enable the widget animation authored on the object and restart it from its
    // beginning (fade, move, scale, rotation, colour). An object without that animation is left alone.
    static void AlphaTweener(GameObject* obj);
    static void PositionTweener(GameObject* obj);
    static void ScaleTweener(GameObject* obj);
    static void RotationTweener(GameObject* obj);
    static void ColorTweener(GameObject* obj);

    // --- the current car's stored choices, read from the profile (the car subsystem builds, paints and
    // sets up the car: CarAssembly, CarPaint, CarPerformance; their operations keep their names here for
    // scripts and data) ---
    static void GetCurrentCarValues(bool getRealCarValues);

    // --- progression and economy ---
    static int currentLevelPoint();
    static int currentLevel();
    static int requiredLevelPointForLevel(int level);
    static int LevelPointDifference();
    static int LevelPointTowardsNextLevel();
    static float currentCarPointMultiplier();
    static float currentCarAttraction();
    static float currentLevelPointMultiplier();
    static void AddLevelPoints(float levelPoint);
    static int currentCup();
    static std::string currentLeague(int cup);
    static int currentEventLevel(const std::string& league);
    static int cupDifference();
    static int cupTowardsNextLeague();
    static int cupReward();
    static int currentBonus();
    static int bonusCashForLeague(int leagueNo);
    static int bonusSPForLeague(int leagueNo);
    static int bonusCashForLeaguePromotion(int leagueNo);
    static int desiredCashBet();
    static float loseDifficulty();
    static int currentChallengeHeat(int currentCashBet);
    static int partPrice(int price);
    static int paintPrice(int price);
    static int performancePackRequiredLevel(int packLevel);
    static bool shouldRewardedVideoEnabled();

    // Registers the state's fields and operations for the script runner.
    static void Reflect();
};

}  // namespace dg
