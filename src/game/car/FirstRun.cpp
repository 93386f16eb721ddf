/*
 * Fills a profile with starting values. WriteFirstRunProfile stores the global settings and the
 * first car inside one transaction, while EnsureStockChoices fills in a single car later if it has
 * no stored choices yet. Both go through WriteStockChoices, which writes one car's keys from its
 * catalogue entry and from fixed defaults.
 */
#include "game/car/FirstRun.h"

#include <string>

#include "engine/prefs/Prefs.h"
#include "game/car/CarCatalogue.h"
#include "game/car/StockCarProperties.h"
#include "game/core/ProfileKeys.h"

namespace dg::first_run {
namespace {
// Shared by body, hood, roof, spoiler and caliper; rims take their softness from the catalogue
// entry instead.
constexpr float kStockPaintSoftness = 0.97f;
}

// Overwrites without looking: on a car already in use it resets paint, parts and driving totals.
// Upgrade levels are not among the keys written here.
void WriteStockChoices(std::string_view carID, const StockCarProperties& e) {
    auto key = [&](std::string_view name) { return keys::PerCar(carID, name); };
    Prefs::SetString(key(keys::kCurrentRimID), e.stockRimID);
    Prefs::SetString(key(keys::kCurrentTireSizeID), e.stockTireSizeID);
    Prefs::SetString(key(keys::kCurrentTireType), "Standard");
    Prefs::SetString(key(keys::kCurrentTireSideID), "010");
    Prefs::SetString(key(keys::kCurrentSpoilerID), "010");
    Prefs::SetString(key(keys::kCurrentRoofScoopID), "010");
    Prefs::SetString(key(keys::kCurrentVinylType), "Plain");
    Prefs::SetString(key(keys::kCurrentVinylName), "000");
    Prefs::SetString(key(keys::kCurrentWindowStickerID), "000");
    Prefs::SetString(key(keys::kCurrentWindowStickerType), "First");
    Prefs::SetString(key(keys::kCurrentBuildType), "Street");
    // All four painted parts start in the same stock colour, each under its own key, so they can
    // be changed separately later.
    for (auto name : {keys::kCurrentBodyColor, keys::kCurrentHoodColor, keys::kCurrentRoofColor,
                      keys::kCurrentSpoilerColor})
        Prefs::SetColor(key(name), e.stockColor);
    Prefs::SetColor(key(keys::kCurrentCaliperColor), e.stockCaliperColor);
    Prefs::SetColor(key(keys::kCurrentRimColor), e.stockRimColor);
    Prefs::SetColor(key(keys::kCurrentVinylColor), Color::White());
    Prefs::SetColor(key(keys::kCurrentWindowColor), e.stockWindowColor);
    Prefs::SetColor(key(keys::kCurrentWindowStickerColor), Color::White());
    for (auto name : {keys::kCurrentBodySoftness, keys::kCurrentHoodSoftness, keys::kCurrentRoofSoftness,
                      keys::kCurrentSpoilerSoftness, keys::kCurrentCaliperSoftness})
        Prefs::SetFloat(key(name), kStockPaintSoftness);
    for (auto name : {keys::kCurrentBodyMetallic, keys::kCurrentHoodMetallic, keys::kCurrentRoofMetallic,
                      keys::kCurrentSpoilerMetallic, keys::kCurrentCaliperMetallic})
        Prefs::SetFloat(key(name), 0.0f);
    Prefs::SetFloat(key(keys::kCurrentRimSoftness), e.stockRimSoftness);
    Prefs::SetFloat(key(keys::kCurrentRimMetallic), e.stockRimMetallic);
    Prefs::SetFloat(key(keys::kCurrentCamberValue), e.stockCamber);
    Prefs::SetFloat(key(keys::kCurrentSuspensionHeightValue), e.stockSuspensionHeight);
    Prefs::SetFloat(key(keys::kCurrentWeight), e.weight);
    Prefs::SetFloat(key(keys::kStockCarViewDistance), e.stockCarViewDistance);
    Prefs::SetFloat(key(keys::kCurrentCarPointMultiplier), e.stockLevelPointMultiplier);
    // The totals are counted per car and start from zero.
    for (auto name : {keys::kTotalDrive, keys::kTotalDrift, keys::kTotalJump})
        Prefs::SetFloat(key(name), 0.0f);
}

void EnsureStockChoices(std::string_view carID) {
    // The rim ID stands for the whole set: if it is present, the car counts as set up and its
    // choices stay untouched. WriteStockChoices must therefore keep writing that key.
    if (Prefs::HasKey(keys::PerCar(carID, keys::kCurrentRimID))) return;
    if (auto entry = CarCatalogue::ReadEntry(carID)) WriteStockChoices(carID, *entry);
}

void WriteFirstRunProfile(const StockCarProperties& firstCar) {
    // A profile killed halfway through stays a new one and is written again on the next start.
    Prefs::Transaction transaction;
    Prefs::SetInt(std::string(keys::kCurrentGraphicsLevel), 1);
    Prefs::SetString(std::string(keys::kDistanceUnit), std::string(keys::kUnitKilometres));
    Prefs::SetFloat(std::string(keys::kAudioVolume), 1.0f);
    Prefs::SetFloat(std::string(keys::kCarViewDistanceMultiplier), 1.0f);
    // The current car, its ownership and its stock choices all use kFirstCarID, so firstCar has to
    // be the entry of that same car.
    Prefs::SetString(std::string(keys::kCurrentCarID), std::string(kFirstCarID));
    Prefs::SetInt(keys::CarOwned(kFirstCarID), 1);
    WriteStockChoices(kFirstCarID, firstCar);
    // Must stay ahead of the commit, so that the status is stored together with the choices above.
    Prefs::SetInt(std::string(keys::kGameStatus), 1);
    transaction.Commit();
}

}  // namespace dg::first_run
