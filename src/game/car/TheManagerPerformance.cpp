// The performance operations of the game-wide state: stock figures, upgrades, garage bars, the vehicle set-up
// and the small vehicle operations other screens call.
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
// The values must follow the declaration order of performance::Levels. All six are plain integers,
// so two swapped entries would still compile.
performance::Levels CurrentLevels() {
    return {TheManager::currentEngineLevel,     TheManager::currentTransmissionLevel,
            TheManager::currentTurboLevel,      TheManager::currentTireLevel,
            TheManager::currentSuspensionLevel, TheManager::currentChassisLevel};
}
}  // namespace

// The keys are built from currentCarID, so that must be set first; each car keeps its own six
// levels.
void TheManager::GetCurrentPerformanceValues() {
    auto level = [](std::string_view name) { return Prefs::GetInt(keys::PerCar(currentCarID, name)); };
    currentEngineLevel = level(keys::kCurrentEngineLevel);
    currentTransmissionLevel = level(keys::kCurrentTransmissionLevel);
    currentTurboLevel = level(keys::kCurrentTurboLevel);
    currentTireLevel = level(keys::kCurrentTireLevel);
    currentSuspensionLevel = level(keys::kCurrentSuspensionLevel);
    currentChassisLevel = level(keys::kCurrentChassisLevel);
}

// When the catalogue has no entry, the error is logged and all five figures keep their previous
// values.
void TheManager::GetStockPerformanceValues() {
    auto entry = CarCatalogue::ReadEntry(currentCarID);
    if (!entry) {
        Log::Error("No catalogue entry for car \"" + currentCarID + "\"");
        return;
    }
    engineTorqueToSet = entry->stockTorque;
    maxSpeedToSet = entry->stockTopSpeed;
    steerHelperToSet = entry->stockHandling;
    gearDelayToSet = entry->stockGearDelay;
    currentOffroadAbility = entry->stockOffroadAbility;
}

// Input and output are the same variables, so GetStockPerformanceValues must run before each call.
// With a stock torque of 300, engine level 2 and no turbo, the first call gives 500; a second call
// without a fresh stock read would give 700.
void TheManager::GetPerformanceValues() {
    GetCurrentPerformanceValues();
    // Adds to whatever figures the stock read left.
    const performance::StockFigures base{engineTorqueToSet, maxSpeedToSet, steerHelperToSet, gearDelayToSet,
                                         currentOffroadAbility};
    const performance::Figures f = performance::WithUpgrades(base, CurrentLevels());
    // This receives the fixed 200 from the model; the car's own upgraded top speed goes to
    // maxSpeedToSet.
    maxSpeed = f.maxSpeedConstant;
    engineTorqueToSet = f.engineTorque;
    maxSpeedToSet = f.maxSpeed;
    gearDelayToSet = f.gearDelay;
    transmissionBarMultiplier = f.transmissionBarMultiplier;
    turboToSet = f.turbo;
    steerHelperToSet = f.steerHelper;
    currentOffroadAbility = f.offroadAbility;
}

void TheManager::GetNormalizedPerformanceValues(bool) {
    // Resets the figures to stock so that the upgrades in the next call are added once.
    GetStockPerformanceValues();
    GetPerformanceValues();
    // Just the four figures that NormalizedBars reads are filled in.
    performance::Figures f;
    f.maxSpeed = maxSpeedToSet;
    f.steerHelper = steerHelperToSet;
    f.transmissionBarMultiplier = transmissionBarMultiplier;
    f.offroadAbility = currentOffroadAbility;
    const performance::Bars bars = performance::NormalizedBars(f);
    normalizedTorque = bars.torque;
    normalizedHandling = bars.handling;
    normalizedOffroad = bars.offroad;
    if (auto entry = CarCatalogue::ReadEntry(currentCarID)) {
        currentCarType = entry->carType;
        currentFuelType = entry->fuelType;
        currentWeight = entry->weight;
    }
    // Uses the transmission level that GetPerformanceValues has just loaded, so it has to follow
    // that call.
    currentDriveline = defaultDrivelineTransmission();
}

void TheManager::SetCarPerformance() {
    GetStockPerformanceValues();
    GetPerformanceValues();
    VehicleController* vc = drivo_controller.Get();
    // Without a vehicle the figures above are still refreshed; only the writing to the controller
    // is skipped.
    if (!vc) return;
    performance::Figures f;
    f.engineTorque = engineTorqueToSet;
    f.maxSpeed = maxSpeedToSet;
    f.gearDelay = gearDelayToSet;
    // The engine sound's top pitch per engine level, when the car's keeper asks for it.
    const CarKeeper* keeper = carKeeper.Get();
    // The test for an empty table also protects the lookup below, where the last index would
    // otherwise be -1.
    const bool pitchByLevel = keeper && keeper->updateEnginePitch && !keeper->enginePitch.empty();
    float pitch = 0.0f;
    if (pitchByLevel) {
        const int last = static_cast<int>(keeper->enginePitch.size()) - 1;
        // Levels beyond the table use its last entry: with five pitches, level 8 reads index 4.
        pitch = keeper->enginePitch[static_cast<size_t>(std::clamp(currentEngineLevel, 0, last))];
    }
    const performance::VehicleSetup s = performance::SetupFor(f, CurrentLevels(), pitchByLevel, pitch);
    vc->engineTorque = s.engineTorque;
    vc->maxspeed = s.maxSpeed;
    vc->gearShiftingDelay = s.gearShiftingDelay;
    vc->brakeTorque = s.brakeTorque;
    vc->useTurbo = s.useTurbo;
    vc->maxEngineSoundVolume = s.maxEngineSoundVolume;
    // Without a pitch table the set-up carries 0, so the controller's own pitch is left alone.
    if (s.setEnginePitch) vc->maxEngineSoundPitch = s.maxEngineSoundPitch;
    // Every car drives all four wheels, whatever its drive-line label says.
    vc->wheelDrive = WheelDrive::AWD;
}

std::string TheManager::defaultDrivelineTransmission() {
    return std::string(performance::DrivelineForTransmission(currentTransmissionLevel));
}

void TheManager::RefillNOSTank() {
    // Fills the tank at once, unlike the gradual performance::RefilledNos.
    if (VehicleController* vc = drivo_controller.Get()) vc->NoS = maxNosTank;
}

void TheManager::RepairCarBody() {
    if (VehicleController* vc = drivo_controller.Get()) vc->Repair();
}

void TheManager::EnableCarSounds(bool enabledSources) {
    GameObject* car = carObject.Get();
    if (!car) return;
    std::vector<AudioSource*> sources;
    car->GetComponentsInChildren<AudioSource>(sources, true);
    // The counter i is not a local: it is TheManager's own member and is left at the number of
    // sources.
    for (i = 0; i < static_cast<int>(sources.size()); ++i)
        sources[static_cast<size_t>(i)]->SetEnabled(enabledSources);
}

// Stored per player, so the choice holds across cars, unlike the upgrade levels.
int TheManager::currentGearShiftingType() {
    return Prefs::GetInt(keys::PerPlayer(keys::kCurrentGearShiftingType));
}

}  // namespace dg
