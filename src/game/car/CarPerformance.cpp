/*
 * Turns a car's stock figures and its stored upgrade levels into the numbers the garage shows and
 * the vehicle drives with. TheManager's static fields are the working memory: stock figures are
 * written there first, then read back, adjusted for the upgrades and stored in the same fields.
 * That makes the order matter, so both the garage bars and the vehicle set-up begin with the stock
 * read and follow with the upgrade pass. The arithmetic sits in the performance namespace; the
 * code here gathers its inputs and hands out its results. The operations on the car itself do
 * nothing when there is no car.
 */
#include "game/car/CarPerformance.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/vehicle/VehicleController.h"
#include "game/car/CarCatalogue.h"
#include "game/car/CarKeepers.h"
#include "game/car/PerformanceModel.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"

namespace dg {

namespace {
// The values are matched by position, so their order must follow the members of
// performance::Levels; two swapped levels would still compile.
performance::Levels CurrentLevels() {
    return {TheManager::currentEngineLevel,     TheManager::currentTransmissionLevel,
            TheManager::currentTurboLevel,      TheManager::currentTireLevel,
            TheManager::currentSuspensionLevel, TheManager::currentChassisLevel};
}
}  // namespace

void CarPerformance::GetCurrentPerformanceValues() {
    // Levels are stored per car, so currentCarID has to be set before this runs.
    auto level = [](std::string_view name) {
        return Prefs::GetInt(keys::PerCar(TheManager::currentCarID, name));
    };
    TheManager::currentEngineLevel = level(keys::kCurrentEngineLevel);
    TheManager::currentTransmissionLevel = level(keys::kCurrentTransmissionLevel);
    TheManager::currentTurboLevel = level(keys::kCurrentTurboLevel);
    TheManager::currentTireLevel = level(keys::kCurrentTireLevel);
    TheManager::currentSuspensionLevel = level(keys::kCurrentSuspensionLevel);
    TheManager::currentChassisLevel = level(keys::kCurrentChassisLevel);
}

void CarPerformance::GetStockPerformanceValues() {
    auto entry = CarCatalogue::ReadEntry(TheManager::currentCarID);
    // A car without an entry is logged and leaves the five fields below as they were.
    if (!entry) {
        Log::Error("No catalogue entry for car \"" + TheManager::currentCarID + "\"");
        return;
    }
    TheManager::engineTorqueToSet = entry->stockTorque;
    TheManager::maxSpeedToSet = entry->stockTopSpeed;
    TheManager::steerHelperToSet = entry->stockHandling;
    TheManager::gearDelayToSet = entry->stockGearDelay;
    TheManager::currentOffroadAbility = entry->stockOffroadAbility;
}

// Needs a stock read right before it. The results overwrite their own inputs, so a second call in
// a row would apply the upgrades to figures that already contain them.
void CarPerformance::GetPerformanceValues() {
    GetCurrentPerformanceValues();
    // Adds to whatever figures the stock read left.
    const performance::StockFigures base{TheManager::engineTorqueToSet, TheManager::maxSpeedToSet,
                                         TheManager::steerHelperToSet, TheManager::gearDelayToSet,
                                         TheManager::currentOffroadAbility};
    const performance::Figures f = performance::WithUpgrades(base, CurrentLevels());
    TheManager::maxSpeed = f.maxSpeedConstant;
    TheManager::engineTorqueToSet = f.engineTorque;
    TheManager::maxSpeedToSet = f.maxSpeed;
    TheManager::gearDelayToSet = f.gearDelay;
    TheManager::transmissionBarMultiplier = f.transmissionBarMultiplier;
    TheManager::turboToSet = f.turbo;
    TheManager::steerHelperToSet = f.steerHelper;
    TheManager::currentOffroadAbility = f.offroadAbility;
}

void CarPerformance::GetNormalizedPerformanceValues(bool) {
    GetStockPerformanceValues();
    GetPerformanceValues();
    // Only the four figures set here are handed to the bars; engine torque and gear delay are not
    // passed on.
    performance::Figures f;
    f.maxSpeed = TheManager::maxSpeedToSet;
    f.steerHelper = TheManager::steerHelperToSet;
    f.transmissionBarMultiplier = TheManager::transmissionBarMultiplier;
    f.offroadAbility = TheManager::currentOffroadAbility;
    const performance::Bars bars = performance::NormalizedBars(f);
    TheManager::normalizedTorque = bars.torque;
    TheManager::normalizedHandling = bars.handling;
    TheManager::normalizedOffroad = bars.offroad;
    // The stock read above has already logged a missing entry, so here the three fields just keep
    // their values.
    if (auto entry = CarCatalogue::ReadEntry(TheManager::currentCarID)) {
        TheManager::currentCarType = entry->carType;
        TheManager::currentFuelType = entry->fuelType;
        TheManager::currentWeight = entry->weight;
    }
    // Has to follow GetPerformanceValues, which loads the transmission level this label is chosen
    // from.
    TheManager::currentDriveline = defaultDrivelineTransmission();
}

void CarPerformance::SetCarPerformance() {
    // Both reads come before the vehicle check, so TheManager's figures are refreshed even when
    // there is no vehicle to set up.
    GetStockPerformanceValues();
    GetPerformanceValues();
    VehicleController* vc = TheManager::drivo_controller.Get();
    if (!vc) return;
    performance::Figures f;
    f.engineTorque = TheManager::engineTorqueToSet;
    f.maxSpeed = TheManager::maxSpeedToSet;
    f.gearDelay = TheManager::gearDelayToSet;
    // The engine sound's top pitch per engine level, when the car's keeper asks for it.
    const CarKeeper* keeper = TheManager::carKeeper.Get();
    // The check for an empty list also protects the clamp below, whose upper bound would otherwise
    // be -1, under its lower bound of 0.
    const bool pitchByLevel = keeper && keeper->updateEnginePitch && !keeper->enginePitch.empty();
    float pitch = 0.0f;
    if (pitchByLevel) {
        const int last = static_cast<int>(keeper->enginePitch.size()) - 1;
        // Levels past the end of the list use its last pitch: with three entries, level 5 is
        // clamped to index 2.
        pitch = keeper->enginePitch[static_cast<size_t>(std::clamp(TheManager::currentEngineLevel, 0, last))];
    }
    const performance::VehicleSetup s = performance::SetupFor(f, CurrentLevels(), pitchByLevel, pitch);
    vc->engineTorque = s.engineTorque;
    vc->maxspeed = s.maxSpeed;
    vc->gearShiftingDelay = s.gearShiftingDelay;
    vc->brakeTorque = s.brakeTorque;
    vc->useTurbo = s.useTurbo;
    vc->maxEngineSoundVolume = s.maxEngineSoundVolume;
    // When the set-up brings no pitch, the vehicle keeps the one it already has.
    if (s.setEnginePitch) vc->maxEngineSoundPitch = s.maxEngineSoundPitch;
    // Every car drives all four wheels, whatever its drive-line label says.
    vc->wheelDrive = WheelDrive::AWD;
}

// Reads the level held in TheManager, not the stored one, so the levels must have been loaded for
// the current car.
std::string CarPerformance::defaultDrivelineTransmission() {
    return std::string(performance::DrivelineForTransmission(TheManager::currentTransmissionLevel));
}

void CarPerformance::RefillNOSTank() {
    if (VehicleController* vc = TheManager::drivo_controller.Get()) vc->NoS = TheManager::maxNosTank;
}

void CarPerformance::RepairCarBody() {
    if (VehicleController* vc = TheManager::drivo_controller.Get()) vc->Repair();
}

// Switches the audio components themselves and leaves the active state of their objects alone.
void CarPerformance::EnableCarSounds(bool enabledSources) {
    GameObject* car = TheManager::carObject.Get();
    if (!car) return;
    std::vector<AudioSource*> sources;
    car->GetComponentsInChildren<AudioSource>(sources, true);
    for (AudioSource* source : sources)
        source->SetEnabled(enabledSources);
}

// Keyed by player rather than by car, so the choice stays the same when the car changes.
int CarPerformance::currentGearShiftingType() {
    return Prefs::GetInt(keys::PerPlayer(keys::kCurrentGearShiftingType));
}

}  // namespace dg
