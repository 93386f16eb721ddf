/*
 * Keeps the game-wide state in statics and answers progression questions by feeding that state and
 * saved values to the rules in progression. The current car's choices and level are cached by
 * GetCurrentCarValues, so they stay as they were until it runs again. Level points, cups and the
 * car's point factors are instead read from Prefs at each call. League-based answers start from
 * the saved cups, so no league is stored here.
 */
#include "game/core/TheManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Progression.h"

namespace dg {

// The same field list is expanded here to define the statics and in ResetState to assign their
// initial values, so a field added to the list gets both.
#define DG_THE_MANAGER_DEFINE(type, name, initial) decltype(TheManager::name) TheManager::name;
DG_THE_MANAGER_STATE(DG_THE_MANAGER_DEFINE, DG_THE_MANAGER_DEFINE)
#undef DG_THE_MANAGER_DEFINE

TheManager::CarLevelLookup TheManager::carLevelOf = nullptr;

namespace {
TheManager::LeagueNames InitialLeagues() {
    TheManager::LeagueNames names;
    // Bounded by the size of LeagueNames, which must not exceed the ladder's kLeagueCount.
    for (size_t n = 0; n < names.size(); ++n)
        names[n] = std::string(progression::kLeagues[n]);
    return names;
}
TheManager::LeagueCups InitialRequiredCups() {
    TheManager::LeagueCups cups;
    for (size_t n = 0; n < cups.size(); ++n)
        cups[n] = progression::kRequiredCups[n];
    return cups;
}
}  // namespace

// Covers the fields of the list; carLevelOf is defined outside it and keeps its value through a
// reset.
void TheManager::ResetState() {
#define DG_THE_MANAGER_RESET(type, name, initial) name = initial;
    DG_THE_MANAGER_STATE(DG_THE_MANAGER_RESET, DG_THE_MANAGER_RESET)
#undef DG_THE_MANAGER_RESET
}

namespace {
// The initial values are in place before first use of the class.
const bool kInitialised = (TheManager::ResetState(), true);
}  // namespace

int TheManager::currentGraphicsLevel() {
    return Prefs::GetInt(std::string(keys::kCurrentGraphicsLevel));
}

void TheManager::UpdateGameHour(float timeMinutes) {
    // The argument is in minutes and the clock in hours: 23.5 plus 60 minutes gives 24.5, which
    // wraps to 0.5. One subtraction covers one day, so a single step should stay within 24 hours.
    theGameHour += timeMinutes / 60.0f;
    if (theGameHour >= 24.0f) theGameHour -= 24.0f;
}

void TheManager::EventParentInstantiate() {
    auto prefab = Resources::Load<Prefab>("Events/EventsParent");
    // Without the prefab, currentEventParent keeps whatever it held before.
    if (!prefab) return;
    currentEventParent = Resources::Instantiate(*prefab, Vec3(0.0f), Quat(1, 0, 0, 0));
}

void TheManager::SetControllerType(const std::string& controllerType) {
    Prefs::SetString(std::string(keys::kControllerType), controllerType);
}

std::string TheManager::GetControllerType() {
    return Prefs::GetString(std::string(keys::kControllerType));
}

void TheManager::GetCurrentCarValues(bool getRealCarValues) {
    // This comes first because the keys below start with currentCarID. With false the ID stays as
    // it is, so the choices of a car other than the stored one can be loaded.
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
    // Uses the stored player name as prefix, whereas AddLevelPoints uses the name in memory; both
    // reach the same value while the two names agree.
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
    // The same formula as in progression::LevelPointsToAdd, so a change to one belongs in both.
    return currentCarPointMultiplier() * (currentCarAttraction() + 100.0f) / 100.0f;
}
void TheManager::AddLevelPoints(float levelPoint) {
    const std::string key = keys::PerPlayer(keys::kLevelPoint);
    const int add =
        progression::LevelPointsToAdd(currentCarPointMultiplier(), currentCarAttraction(), levelPoint);
    // The gain is already rounded to a whole number before it is added, so fractions do not build
    // up across calls.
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
// Goes from cups to name to number: 60 cups give "ROOKIE" and then 2. The name comes from the
// ladder itself, so the lookup finds it.
int LeagueNow() {
    return TheManager::currentEventLevel(TheManager::currentLeague(TheManager::currentCup()));
}
}  // namespace

int TheManager::cupDifference() {
    return progression::CupDifference(LeagueNow());
}
int TheManager::cupTowardsNextLeague() {
    // With 60 cups in league 2, which starts at 50, the result is 10.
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
    // Measured against the current league's desired bet: in league 2 that is 200, so a bet of 900
    // gives heat 4.
    return progression::ChallengeHeat(currentCashBet, desiredCashBet());
}
int TheManager::partPrice(int price) {
    // Relies on the cached currentCarLevel, so GetCurrentCarValues has to run after a change of
    // car. If carLevelOf is unset or finds no level, the previous level stays in use.
    return progression::PartPrice(currentCarLevel, price);
}
int TheManager::paintPrice(int price) {
    return progression::PaintPrice(currentCarLevel, price);
}
int TheManager::performancePackRequiredLevel(int packLevel) {
    return progression::PerformancePackRequiredLevel(packLevel);
}
bool TheManager::shouldRewardedVideoEnabled() {
    // lastWatchedRewarded must be taken from the same realtimeSinceStartup clock, in seconds, for
    // the difference to mean anything.
    return progression::ShouldRewardedVideoEnabled(Time::realtimeSinceStartup(), lastWatchedRewarded);
}

}  // namespace dg
