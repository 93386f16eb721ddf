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

// Every field of the game-wide state, listed once: FIELD(type, name, value at the start of a run) for
// fields scripts and data read and set by name, HELD(...) for run-time objects of the current scene, which
// they do not. TheManager declares, defines, resets and reflects its fields from this one list.
#define DG_THE_MANAGER_STATE(FIELD, HELD)                                                \
    /* current car: run-time objects */                                                  \
    HELD(Ref<VehicleController>, drivo_controller, nullptr)                              \
    HELD(Ref<GameObject>, carObject, nullptr)                                            \
    HELD(Ref<VehicleCamera>, drivo_camera, nullptr)                                      \
    HELD(Ref<Camera>, mainGamePlayCam, nullptr)                                          \
    HELD(Ref<CarCollision>, carCollision, nullptr)                                       \
    HELD(Ref<CarKeeper>, carKeeper, nullptr)                                             \
    HELD(Ref<PartKeeperSimple>, currentPartKeeperSimple, nullptr)                        \
    HELD(Ref<GameObject>, carPartsSimple, nullptr)                                       \
    HELD(Ref<GameObject>, currentPartsPosition, nullptr)                                 \
    HELD(WheelObjects, currentWheelPositions, {})                                        \
    HELD(WheelObjects, rims, {})                                                         \
    HELD(WheelObjects, tires, {})                                                        \
    HELD(std::vector<Ref<GameObject>>, calipers, {})                                     \
    HELD(Ref<Light>, headLight, nullptr)                                                 \
    HELD(Ref<GameObject>, headLightsParent, nullptr)                                     \
    HELD(Ref<GameObject>, cinematicCameraPositionsParent, nullptr)                       \
    HELD(Ref<AudioSource>, offroadAudioSource, nullptr)                                  \
    HELD(std::shared_ptr<Material>, skidMat, nullptr)                                    \
    HELD(Ref<GameObject>, brakeLensFlares, nullptr)                                      \
    HELD(Ref<GameObject>, backLensFlares, nullptr)                                       \
    HELD(Ref<GameObject>, reverseLensFlares, nullptr)                                    \
    HELD(Ref<GameObject>, headLensFlares, nullptr)                                       \
    HELD(Ref<GameObject>, indicatorLensFlares, nullptr)                                  \
    HELD(Ref<Transform>, carStartTransform, nullptr)                                     \
    HELD(Ref<Transform>, headLensPivot, nullptr)                                         \
    HELD(Ref<Transform>, cameraPosition, nullptr)                                        \
    FIELD(bool, carInstantiated, false)                                                  \
    /* current car: stored choices */                                                    \
    FIELD(std::string, currentCarID, "")                                                 \
    FIELD(std::string, currentRimType, "")                                               \
    FIELD(std::string, currentRimID, "")                                                 \
    FIELD(std::string, currentTireSizeID, "")                                            \
    FIELD(std::string, currentTireType, "")                                              \
    FIELD(std::string, currentTireSideID, "")                                            \
    FIELD(std::string, currentHoodID, "")                                                \
    FIELD(std::string, currentRoofScoopID, "")                                           \
    FIELD(std::string, currentSpoilerID, "")                                             \
    FIELD(std::string, currentVinylID, "")                                               \
    FIELD(std::string, currentVinylType, "")                                             \
    FIELD(std::string, currentWindowStickerID, "")                                       \
    FIELD(float, currentWideBodyWidth, 0.0f)                                             \
    /* current car: performance */                                                       \
    FIELD(int, currentEngineLevel, 0)                                                    \
    FIELD(int, currentTransmissionLevel, 0)                                              \
    FIELD(int, currentTurboLevel, 0)                                                     \
    FIELD(int, currentTireLevel, 0)                                                      \
    FIELD(int, currentSuspensionLevel, 0)                                                \
    FIELD(int, currentChassisLevel, 0)                                                   \
    FIELD(int, currentCarLevel, 0)                                                       \
    FIELD(float, engineTorqueToSet, 0.0f)                                                \
    FIELD(float, maxSpeedToSet, 0.0f)                                                    \
    FIELD(float, steerHelperToSet, 0.0f)                                                 \
    FIELD(float, gearDelayToSet, 0.0f)                                                   \
    FIELD(float, turboToSet, 0.0f)                                                       \
    FIELD(float, currentOffroadAbility, 0.0f)                                            \
    FIELD(float, transmissionBarMultiplier, 0.0f)                                        \
    FIELD(float, normalizedTorque, 0.0f)                                                 \
    FIELD(float, normalizedHandling, 0.0f)                                               \
    FIELD(float, normalizedOffroad, 0.0f)                                                \
    FIELD(std::string, currentCarType, "")                                               \
    FIELD(std::string, currentDriveline, "")                                             \
    FIELD(std::string, currentFuelType, "")                                              \
    FIELD(float, currentWeight, 0.0f)                                                    \
    FIELD(float, maxEngineTorque, 5050.0f)                                               \
    FIELD(float, maxSpeed, 600.0f)                                                       \
    FIELD(float, maxNosTank, 100.0f)                                                     \
    FIELD(float, stockFrontPositionX, 0.0f)                                              \
    FIELD(float, stockRearPositionX, 0.0f)                                               \
    FIELD(float, widthFactorForWideBodies, 0.05f)                                        \
    /* linear damping: 0.1 would slow a coasting car at 2 m/s² at 80 km/h, like a light brake */ \
    FIELD(float, defaultRigidDrag, 0.02f)                                                \
    FIELD(bool, dontApplyDownforce, false)                                               \
    /* shared car materials */                                                           \
    HELD(std::shared_ptr<Material>, carMainMaterial, nullptr)                            \
    HELD(std::shared_ptr<Material>, hoodMat, nullptr)                                    \
    HELD(std::shared_ptr<Material>, roofMat, nullptr)                                    \
    HELD(std::shared_ptr<Material>, spoilerMat, nullptr)                                 \
    HELD(std::shared_ptr<Material>, windowMat, nullptr)                                  \
    HELD(std::shared_ptr<Material>, sideBackWindowMat, nullptr)                          \
    HELD(std::shared_ptr<Material>, rimMat, nullptr)                                     \
    HELD(std::shared_ptr<Material>, tireSideMat, nullptr)                                \
    HELD(std::shared_ptr<Material>, caliperMat, nullptr)                                 \
    HELD(std::shared_ptr<Material>, diskMat, nullptr)                                    \
    HELD(std::shared_ptr<Material>, diskMatDiffuse, nullptr)                             \
    HELD(std::shared_ptr<Material>, wheelsLOD, nullptr)                                  \
    HELD(std::shared_ptr<Material>, carLedMat, nullptr)                                  \
    HELD(std::shared_ptr<Material>, brakeLightMat, nullptr)                              \
    FIELD(float, softnessMultiplier, 0.92f)                                              \
    FIELD(float, paintMetallic, 0.0f)                                                    \
    FIELD(float, brakeLightsOnDefaultEmmision, 0.5f)                                     \
    FIELD(float, currentHeadLensFlareStrenght, 0.0f)                                     \
    /* scene and mode state */                                                           \
    FIELD(std::string, currentScene, "")                                                 \
    FIELD(bool, menu, false)                                                             \
    FIELD(bool, trafficMode, false)                                                      \
    FIELD(bool, driftMode, false)                                                        \
    FIELD(bool, driftExtremeMode, false)                                                 \
    FIELD(std::string, currentMapID, "")                                                 \
    FIELD(std::string, currentPlayerName, "")                                            \
    FIELD(int, mainGarageOpenedCount, 0)                                                 \
    FIELD(float, theGameHour, 0.0f)                                                      \
    HELD(Ref<MenuController>, menuController, nullptr)                                   \
    HELD(Ref<GameObject>, currentEventParent, nullptr)                                   \
    HELD(Ref<ShopManager>, shopManager, nullptr)                                         \
    HELD(Ref<GameObject>, marketParent, nullptr)                                         \
    FIELD(bool, boosting, false)                                                         \
    FIELD(float, lastFov, 0.0f)                                                          \
    FIELD(bool, useBlurEffect, false)                                                    \
    FIELD(bool, burnedTires, false)                                                      \
    FIELD(float, tireTime, 0.0f)                                                         \
    FIELD(float, durability, 0.0f)                                                       \
    FIELD(float, mileMultiplier, 0.0f)                                                   \
    FIELD(std::string, currentSpeedUnit, "")                                             \
    FIELD(std::string, currentDistanceUnit, "")                                          \
    FIELD(float, lastWatchedRewarded, -1800.0f)                                          \
    FIELD(bool, rewardedGameplayWatched, false)                                          \
    HELD(Ref<GameObject>, nosLightEffectParent, nullptr)                                 \
    FIELD(LeagueNames, leagues, InitialLeagues())                                        \
    FIELD(LeagueCups, requiredCups, InitialRequiredCups())                               \
    /* a scratch counter, kept by its name for scripts and data; no operation uses it */ \
    FIELD(int, i, 0)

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

    using WheelObjects = std::array<Ref<GameObject>, 4>;  // front left, front right, rear left, rear right
    using LeagueNames = std::array<std::string, 11>;
    using LeagueCups = std::array<int, 11>;

#define DG_THE_MANAGER_DECLARE(type, name, initial) static type name;
    DG_THE_MANAGER_STATE(DG_THE_MANAGER_DECLARE, DG_THE_MANAGER_DECLARE)
#undef DG_THE_MANAGER_DECLARE

    // --- scene flow and settings ---
    static int currentGraphicsLevel();
    static void UpdateGameHour(float timeMinutes);
    static void EventParentInstantiate();
    static void SetControllerType(const std::string& controllerType);
    // The stored controller type ("ControllerType"), which the drive controls apply when a scene starts.
    static std::string GetControllerType();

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
