#include "game/core/TheManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Progression.h"

namespace dg {

Ref<VehicleController> TheManager::drivo_controller;
TheManager::CarLevelLookup TheManager::carLevelOf = nullptr;
Ref<GameObject> TheManager::carObject;
Ref<VehicleCamera> TheManager::drivo_camera;
Ref<Camera> TheManager::mainGamePlayCam;
Ref<CarCollision> TheManager::carCollision;
Ref<CarKeeper> TheManager::carKeeper;
Ref<PartKeeperSimple> TheManager::currentPartKeeperSimple;
Ref<GameObject> TheManager::carPartsSimple;
Ref<GameObject> TheManager::currentPartsPosition;
std::array<Ref<GameObject>, 4> TheManager::currentWheelPositions;
std::array<Ref<GameObject>, 4> TheManager::rims;
std::array<Ref<GameObject>, 4> TheManager::tires;
std::vector<Ref<GameObject>> TheManager::calipers;
Ref<Light> TheManager::headLight;
Ref<GameObject> TheManager::headLightsParent;
Ref<GameObject> TheManager::cinematicCameraPositionsParent;
Ref<AudioSource> TheManager::offroadAudioSource;
std::shared_ptr<Material> TheManager::skidMat;
Ref<GameObject> TheManager::brakeLensFlares;
Ref<GameObject> TheManager::backLensFlares;
Ref<GameObject> TheManager::reverseLensFlares;
Ref<GameObject> TheManager::headLensFlares;
Ref<GameObject> TheManager::indicatorLensFlares;
Ref<Transform> TheManager::carStartTransform;
Ref<Transform> TheManager::headLensPivot;
Ref<Transform> TheManager::cameraPosition;
bool TheManager::carInstantiated;

std::string TheManager::currentCarID;
std::string TheManager::currentRimType;
std::string TheManager::currentRimID;
std::string TheManager::currentTireSizeID;
std::string TheManager::currentTireType;
std::string TheManager::currentTireSideID;
std::string TheManager::currentHoodID;
std::string TheManager::currentRoofScoopID;
std::string TheManager::currentSpoilerID;
std::string TheManager::currentVinylID;
std::string TheManager::currentVinylType;
std::string TheManager::currentWindowStickerID;
float TheManager::currentWideBodyWidth;

int TheManager::currentEngineLevel;
int TheManager::currentTransmissionLevel;
int TheManager::currentTurboLevel;
int TheManager::currentTireLevel;
int TheManager::currentSuspensionLevel;
int TheManager::currentChassisLevel;
int TheManager::currentCarLevel;
float TheManager::engineTorqueToSet;
float TheManager::maxSpeedToSet;
float TheManager::steerHelperToSet;
float TheManager::gearDelayToSet;
float TheManager::turboToSet;
float TheManager::currentOffroadAbility;
float TheManager::transmissionBarMultiplier;
float TheManager::normalizedTorque;
float TheManager::normalizedHandling;
float TheManager::normalizedOffroad;
std::string TheManager::currentCarType;
std::string TheManager::currentDriveline;
std::string TheManager::currentFuelType;
float TheManager::currentWeight;
float TheManager::maxEngineTorque;
float TheManager::maxSpeed;
float TheManager::maxNosTank;
float TheManager::stockFrontPositionX;
float TheManager::stockRearPositionX;
float TheManager::widthFactorForWideBodies;
float TheManager::defaultRigidDrag;
bool TheManager::dontApplyDownforce;

std::shared_ptr<Material> TheManager::carMainMaterial;
std::shared_ptr<Material> TheManager::hoodMat;
std::shared_ptr<Material> TheManager::roofMat;
std::shared_ptr<Material> TheManager::spoilerMat;
std::shared_ptr<Material> TheManager::windowMat;
std::shared_ptr<Material> TheManager::sideBackWindowMat;
std::shared_ptr<Material> TheManager::rimMat;
std::shared_ptr<Material> TheManager::tireSideMat;
std::shared_ptr<Material> TheManager::caliperMat;
std::shared_ptr<Material> TheManager::diskMat;
std::shared_ptr<Material> TheManager::diskMatDiffuse;
std::shared_ptr<Material> TheManager::wheelsLOD;
std::shared_ptr<Material> TheManager::carLedMat;
std::shared_ptr<Material> TheManager::brakeLightMat;
float TheManager::softnessMultiplier;
float TheManager::paintMetallic;
float TheManager::brakeLightsOnDefaultEmmision;
float TheManager::currentHeadLensFlareStrenght;

std::string TheManager::currentScene;
bool TheManager::menu;
bool TheManager::trafficMode;
bool TheManager::driftMode;
bool TheManager::driftExtremeMode;
std::string TheManager::currentMapID;
std::string TheManager::currentPlayerName;
int TheManager::mainGarageOpenedCount;
float TheManager::theGameHour;
Ref<MenuController> TheManager::menuController;
Ref<GameObject> TheManager::currentEventParent;
Ref<ShopManager> TheManager::shopManager;
Ref<GameObject> TheManager::marketParent;
bool TheManager::boosting;
float TheManager::lastFov;
bool TheManager::useBlurEffect;
bool TheManager::burnedTires;
float TheManager::tireTime;
float TheManager::durability;
float TheManager::mileMultiplier;
std::string TheManager::currentSpeedUnit;
std::string TheManager::currentDistanceUnit;
float TheManager::lastWatchedRewarded;
bool TheManager::rewardedGameplayWatched;
Ref<GameObject> TheManager::nosLightEffectParent;
std::array<std::string, 11> TheManager::leagues;
std::array<int, 11> TheManager::requiredCups;
int TheManager::i;

void TheManager::ResetState() {
    drivo_controller = nullptr;
    carObject = nullptr;
    drivo_camera = nullptr;
    mainGamePlayCam = nullptr;
    carCollision = nullptr;
    carKeeper = nullptr;
    currentPartKeeperSimple = nullptr;
    carPartsSimple = nullptr;
    currentPartsPosition = nullptr;
    currentWheelPositions = {};
    rims = {};
    tires = {};
    calipers.clear();
    headLight = nullptr;
    headLightsParent = nullptr;
    cinematicCameraPositionsParent = nullptr;
    offroadAudioSource = nullptr;
    skidMat = nullptr;
    brakeLensFlares = backLensFlares = reverseLensFlares = headLensFlares = indicatorLensFlares = nullptr;
    carStartTransform = headLensPivot = cameraPosition = nullptr;
    carInstantiated = false;

    currentCarID = currentRimType = currentRimID = currentTireSizeID = currentTireType = currentTireSideID =
        "";
    currentHoodID = currentRoofScoopID = currentSpoilerID = currentVinylID = currentVinylType = "";
    currentWindowStickerID = "";
    currentWideBodyWidth = 0.0f;

    currentEngineLevel = currentTransmissionLevel = currentTurboLevel = 0;
    currentTireLevel = currentSuspensionLevel = currentChassisLevel = 0;
    currentCarLevel = 0;
    engineTorqueToSet = maxSpeedToSet = steerHelperToSet = gearDelayToSet = turboToSet = 0.0f;
    currentOffroadAbility = transmissionBarMultiplier = 0.0f;
    normalizedTorque = normalizedHandling = normalizedOffroad = 0.0f;
    currentCarType = currentDriveline = currentFuelType = "";
    currentWeight = 0.0f;
    maxEngineTorque = 5050.0f;
    maxSpeed = 600.0f;
    maxNosTank = 100.0f;
    stockFrontPositionX = stockRearPositionX = 0.0f;
    widthFactorForWideBodies = 0.05f;
    defaultRigidDrag = 0.1f;
    dontApplyDownforce = false;

    carMainMaterial = hoodMat = roofMat = spoilerMat = windowMat = sideBackWindowMat = nullptr;
    rimMat = tireSideMat = caliperMat = diskMat = diskMatDiffuse = wheelsLOD = carLedMat = brakeLightMat =
        nullptr;
    softnessMultiplier = 0.92f;
    paintMetallic = 0.0f;
    brakeLightsOnDefaultEmmision = 0.5f;
    currentHeadLensFlareStrenght = 0.0f;

    currentScene = "";
    menu = trafficMode = driftMode = driftExtremeMode = false;
    currentMapID = "";
    currentPlayerName = "";
    mainGarageOpenedCount = 0;
    theGameHour = 0.0f;
    menuController = nullptr;
    currentEventParent = nullptr;
    shopManager = nullptr;
    marketParent = nullptr;
    boosting = false;
    lastFov = 0.0f;
    useBlurEffect = false;
    burnedTires = false;
    tireTime = durability = 0.0f;
    mileMultiplier = 0.0f;
    currentSpeedUnit = currentDistanceUnit = "";
    lastWatchedRewarded = -1800.0f;
    rewardedGameplayWatched = false;
    nosLightEffectParent = nullptr;
    for (size_t n = 0; n < leagues.size(); ++n) {
        leagues[n] = std::string(progression::kLeagues[n]);
        requiredCups[n] = progression::kRequiredCups[n];
    }
    i = 0;
}

namespace {
// The initial values are in place before first use of the class.
const bool kInitialised = (TheManager::ResetState(), true);
}  // namespace

int TheManager::currentGraphicsLevel() {
    return Prefs::GetInt(std::string(keys::kCurrentGraphicsLevel));
}

void TheManager::UpdateGameHour(float timeMinutes) {
    theGameHour += timeMinutes / 60.0f;
    if (theGameHour >= 24.0f) theGameHour -= 24.0f;
}

void TheManager::EventParentInstantiate() {
    auto prefab = Resources::Load<Prefab>("Events/EventsParent");
    if (!prefab) return;
    currentEventParent = Resources::Instantiate(*prefab, Vec3(0.0f), Quat(1, 0, 0, 0));
}

void TheManager::SetControllerType(const std::string& controllerType) {
    Prefs::SetString(std::string(keys::kControllerType), controllerType);
}

void TheManager::GetControllerType() {}

void TheManager::GetCurrentCarValues(bool getRealCarValues) {
    if (getRealCarValues) currentCarID = Prefs::GetString(std::string(keys::kCurrentCarID));
    auto read = [](std::string_view name) { return Prefs::GetString(keys::PerCar(currentCarID, name)); };
    currentRimType = read(keys::kCurrentRimType);
    currentRimID = read(keys::kCurrentRimID);
    currentTireSizeID = read(keys::kCurrentTireSizeID);
    currentTireType = read(keys::kCurrentTireType);
    currentHoodID = read(keys::kCurrentHoodID);
    currentRoofScoopID = read(keys::kCurrentRoofScoopID);
    currentSpoilerID = read(keys::kCurrentSpoilerID);
    currentVinylID = read(keys::kCurrentVinylName);
    currentVinylType = read(keys::kCurrentVinylType);
    currentWindowStickerID = read(keys::kCurrentWindowStickerID);
    currentTireSideID = read(keys::kCurrentTireSideID);
    // The car's level prices the garage's paint, parts and upgrades.
    if (carLevelOf)
        if (auto level = carLevelOf(currentCarID)) currentCarLevel = *level;
}

// --- progression and economy ---

int TheManager::currentLevelPoint() {
    return Prefs::GetInt(keys::PerStoredPlayer(keys::kLevelPoint));
}
int TheManager::currentLevel() {
    return progression::LevelForPoints(currentLevelPoint());
}
int TheManager::requiredLevelPointForLevel(int level) {
    return progression::RequiredLevelPointForLevel(level);
}
int TheManager::LevelPointDifference() {
    return progression::LevelPointDifference(currentLevelPoint());
}
int TheManager::LevelPointTowardsNextLevel() {
    return progression::LevelPointTowardsNextLevel(currentLevelPoint());
}
float TheManager::currentCarPointMultiplier() {
    return Prefs::GetFloat(keys::PerCar(currentCarID, keys::kCurrentCarPointMultiplier));
}
float TheManager::currentCarAttraction() {
    return Prefs::GetFloat(keys::PerCar(currentCarID, keys::kCurrentCarAttraction));
}
float TheManager::currentLevelPointMultiplier() {
    return currentCarPointMultiplier() * (currentCarAttraction() + 100.0f) / 100.0f;
}
void TheManager::AddLevelPoints(float levelPoint) {
    const std::string key = keys::PerPlayer(keys::kLevelPoint);
    const int add =
        progression::LevelPointsToAdd(currentCarPointMultiplier(), currentCarAttraction(), levelPoint);
    Prefs::SetInt(key, Prefs::GetInt(key) + add);
}

int TheManager::currentCup() {
    return Prefs::GetInt(keys::PerStoredPlayer(keys::kCup));
}
std::string TheManager::currentLeague(int cup) {
    return std::string(progression::LeagueForCups(cup));
}
int TheManager::currentEventLevel(const std::string& league) {
    return progression::EventLevel(league);
}

namespace {
int LeagueNow() {
    return TheManager::currentEventLevel(TheManager::currentLeague(TheManager::currentCup()));
}
}  // namespace

int TheManager::cupDifference() {
    return progression::CupDifference(LeagueNow());
}
int TheManager::cupTowardsNextLeague() {
    return progression::CupTowardsNextLeague(currentCup(), LeagueNow());
}
int TheManager::cupReward() {
    return progression::CupReward(LeagueNow());
}
int TheManager::currentBonus() {
    return progression::BonusCashForLeague(LeagueNow());
}
int TheManager::bonusCashForLeague(int leagueNo) {
    return progression::BonusCashForLeague(leagueNo);
}
int TheManager::bonusSPForLeague(int leagueNo) {
    return progression::BonusSPForLeague(leagueNo);
}
int TheManager::bonusCashForLeaguePromotion(int leagueNo) {
    return progression::BonusCashForLeaguePromotion(leagueNo);
}
int TheManager::desiredCashBet() {
    return progression::DesiredCashBet(LeagueNow());
}
float TheManager::loseDifficulty() {
    return progression::LoseDifficulty(LeagueNow());
}
int TheManager::currentChallengeHeat(int currentCashBet) {
    return progression::ChallengeHeat(currentCashBet, desiredCashBet());
}
int TheManager::partPrice(int price) {
    return progression::PartPrice(currentCarLevel, price);
}
int TheManager::paintPrice(int price) {
    return progression::PaintPrice(currentCarLevel, price);
}
int TheManager::performancePackRequiredLevel(int packLevel) {
    return progression::PerformancePackRequiredLevel(packLevel);
}
bool TheManager::shouldRewardedVideoEnabled() {
    return progression::ShouldRewardedVideoEnabled(Time::realtimeSinceStartup(), lastWatchedRewarded);
}

}  // namespace dg
