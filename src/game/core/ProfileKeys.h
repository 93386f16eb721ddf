/*
 * Names the saved values of the player profile: constants hold the fixed texts, and functions join
 * prefixes, IDs and numbers to them. Global names are whole keys, while per-player and per-car
 * names are suffixes that must pass through PerPlayer, PerStoredPlayer or PerCar to reach the
 * intended value. Map, event and world keys have functions of their own that add fixed words. The
 * texts are the storage format: changing one leaves values saved under the old text unread,
 * whereas renaming a constant leaves saved data alone.
 */
#pragma once

#include <string>
#include <string_view>

namespace dg::keys {

// Every key of the player profile is composed here, and only here.

// Global keys.
inline constexpr std::string_view kGameStatus = "GameStatus";
inline constexpr std::string_view kMainGarageOpenedNew = "MainGarageOpenedNew";
// Its value is the prefix for the current car's PerCar keys. TheManager copies it into
// currentCarID only when GetCurrentCarValues is called with true.
inline constexpr std::string_view kCurrentCarID = "CurrentCarID";
inline constexpr std::string_view kCash = "Cash";
inline constexpr std::string_view kDiamond = "Diamond";
inline constexpr std::string_view kCoins = "Coins";
inline constexpr std::string_view kDone1 = "Done1";
inline constexpr std::string_view kCurrentGraphicsLevel = "CurrentGraphicsLevel";
inline constexpr std::string_view kDistanceUnit = "DistanceUnit";
inline constexpr std::string_view kAudioVolume = "AudioVolume";
inline constexpr std::string_view kCarViewDistanceMultiplier = "CarViewDistanceMultiplier";
// A separate key from kControllerType below; writing one leaves the other unchanged.
inline constexpr std::string_view kCurrentControllerType = "CurrentControllerType";
inline constexpr std::string_view kLastMap = "LastMap";
inline constexpr std::string_view kLevelIDSelected = "LevelIDSelected";
inline constexpr std::string_view kDeniedPermission = "DeniedPermission";
inline constexpr std::string_view kDriveKM = "DriveKM";
// The key behind TheManager's SetControllerType and GetControllerType.
inline constexpr std::string_view kControllerType = "ControllerType";
// Has to be a bare global key, because PerStoredPlayer reads it to find the prefix of other keys.
inline constexpr std::string_view kCurrentPlayerName = "CurrentPlayerName";
// "Buy1" ... "Buy5".
std::string Buy(int n);

// Stored values of the distance unit.
inline constexpr std::string_view kUnitKilometres = "KM";
// The stored text is the singular "Mile", so a comparison with "Miles" would not match.
inline constexpr std::string_view kUnitMiles = "Mile";

// Per-player names (composed with the player prefix).
inline constexpr std::string_view kLevelPoint = "LevelPoint";
// The league is worked out from this count through progression::LeagueForCups, so a change here
// moves the player's league as well.
inline constexpr std::string_view kCup = "Cup";
// A stored value, not the result of TheManager::currentEventLevel, which computes a number from a
// league name.
inline constexpr std::string_view kCurrentEventLevel = "CurrentEventLevel";
inline constexpr std::string_view kCurrentCompletedEventCount = "CurrentCompletedEventCount";
inline constexpr std::string_view kTotalWin = "TotalWin";
inline constexpr std::string_view kTotalLose = "TotalLose";
inline constexpr std::string_view kSP = "SP";
inline constexpr std::string_view kCareerStatus = "CareerStatus";
inline constexpr std::string_view kCurrentGearShiftingType = "CurrentGearShiftingType";
inline constexpr std::string_view kArrowSensitivity = "ArrowSensitivity";
inline constexpr std::string_view kSteeringWheelSensitivity = "SteeringWheelSensitivity";
inline constexpr std::string_view kTiltSensitivity = "TiltSensitivity";
inline constexpr std::string_view kGuiSizeMultiplier = "GuiSizeMultiplier";

// Per-car names (composed with the car ID).
inline constexpr std::string_view kCurrentEngineLevel = "CurrentEngineLevel";
inline constexpr std::string_view kCurrentTransmissionLevel = "CurrentTransmissionLevel";
inline constexpr std::string_view kCurrentTurboLevel = "CurrentTurboLevel";
inline constexpr std::string_view kCurrentTireLevel = "CurrentTireLevel";
inline constexpr std::string_view kCurrentSuspensionLevel = "CurrentSuspensionLevel";
inline constexpr std::string_view kCurrentChassisLevel = "CurrentChassisLevel";
// TheManager::GetCurrentCarValues caches the choices from here through kCurrentWindowStickerID, so
// a value stored under one of these names reaches its statics at the next such call.
inline constexpr std::string_view kCurrentRimID = "CurrentRimID";
inline constexpr std::string_view kCurrentRimType = "CurrentRimType";
inline constexpr std::string_view kCurrentTireSizeID = "CurrentTireSizeID";
inline constexpr std::string_view kCurrentTireType = "CurrentTireType";
inline constexpr std::string_view kCurrentTireSideID = "CurrentTireSideID";
inline constexpr std::string_view kCurrentSpoilerID = "CurrentSpoilerID";
inline constexpr std::string_view kCurrentRoofScoopID = "CurrentRoofScoopID";
inline constexpr std::string_view kCurrentHoodID = "CurrentHoodID";
inline constexpr std::string_view kCurrentVinylType = "CurrentVinylType";
// Despite the word "Name", this is the value TheManager keeps as currentVinylID; the type above is
// stored and cached separately.
inline constexpr std::string_view kCurrentVinylName = "CurrentVinylName";
inline constexpr std::string_view kCurrentWindowStickerID = "CurrentWindowStickerID";
inline constexpr std::string_view kCurrentWindowStickerType = "CurrentWindowStickerType";
inline constexpr std::string_view kCurrentBuildType = "CurrentBuildType";
inline constexpr std::string_view kCurrentBodyColor = "CurrentBodyColor";
inline constexpr std::string_view kCurrentHoodColor = "CurrentHoodColor";
inline constexpr std::string_view kCurrentRoofColor = "CurrentRoofColor";
inline constexpr std::string_view kCurrentSpoilerColor = "CurrentSpoilerColor";
inline constexpr std::string_view kCurrentCaliperColor = "CurrentCaliperColor";
inline constexpr std::string_view kCurrentRimColor = "CurrentRimColor";
inline constexpr std::string_view kCurrentVinylColor = "CurrentVinylColor";
inline constexpr std::string_view kCurrentWindowColor = "CurrentWindowColor";
inline constexpr std::string_view kCurrentWindowStickerColor = "CurrentWindowStickerColor";
inline constexpr std::string_view kCurrentCarLedColor = "CurrentCarLedColor";
inline constexpr std::string_view kCarLedEnabled = "CarLedEnabled";
inline constexpr std::string_view kCurrentBodySoftness = "CurrentBodySoftness";
inline constexpr std::string_view kCurrentHoodSoftness = "CurrentHoodSoftness";
inline constexpr std::string_view kCurrentRoofSoftness = "CurrentRoofSoftness";
inline constexpr std::string_view kCurrentSpoilerSoftness = "CurrentSpoilerSoftness";
inline constexpr std::string_view kCurrentCaliperSoftness = "CurrentCaliperSoftness";
inline constexpr std::string_view kCurrentBodyMetallic = "CurrentBodyMetallic";
inline constexpr std::string_view kCurrentHoodMetallic = "CurrentHoodMetallic";
inline constexpr std::string_view kCurrentRoofMetallic = "CurrentRoofMetallic";
inline constexpr std::string_view kCurrentSpoilerMetallic = "CurrentSpoilerMetallic";
inline constexpr std::string_view kCurrentCaliperMetallic = "CurrentCaliperMetallic";
inline constexpr std::string_view kCurrentRimSoftness = "CurrentRimSoftness";
inline constexpr std::string_view kCurrentRimMetallic = "CurrentRimMetallic";
inline constexpr std::string_view kCurrentCamberValue = "CurrentCamberValue";
inline constexpr std::string_view kCurrentSuspensionHeightValue = "CurrentSuspensionHeightValue";
inline constexpr std::string_view kCurrentWeight = "CurrentWeight";
inline constexpr std::string_view kStockCarViewDistance = "StockCarViewDistance";
// A plain factor on level points, applied together with the attraction below.
inline constexpr std::string_view kCurrentCarPointMultiplier = "CurrentCarPointMultiplier";
// A percentage on top of the multiplier: with a multiplier of 1.5, an attraction of 20 gives 1.5 *
// 120 / 100 = 1.8.
inline constexpr std::string_view kCurrentCarAttraction = "CurrentCarAttraction";
inline constexpr std::string_view kTotalDrive = "TotalDrive";
// PerCar with this name gives "<carID>TotalDrift", which is a different key from CarTotalDrift's
// "Car<carID>TotalDrift".
inline constexpr std::string_view kTotalDrift = "TotalDrift";
inline constexpr std::string_view kTotalJump = "TotalJump";

// Event kinds of the per-slot stage keys.
inline constexpr std::string_view kTimeTrial = "TimeTrial";
inline constexpr std::string_view kParkour = "Parkour";
inline constexpr std::string_view kStreetShow = "StreetShow";
inline constexpr std::string_view kDriftExtreme = "DriftExtreme";
// Also forms the middle of the SpeedCameraLowerSpeed keys, so changing this text moves those keys
// too.
inline constexpr std::string_view kSpeedCamera = "SpeedCamera";

// The player prefix: `TheManager::currentPlayerName` (always empty in this game).
std::string PerPlayer(std::string_view name);
// The three reads that take the prefix from the stored "CurrentPlayerName" instead.
std::string PerStoredPlayer(std::string_view name);
// The ID comes first: "A1" with kCurrentRimID gives "A1CurrentRimID". An empty ID leaves the bare
// name, shared by whichever cars lack an ID.
std::string PerCar(std::string_view carID, std::string_view name);
// Ownership of a car is the car ID alone.
std::string CarOwned(std::string_view carID);
// "Map" followed by the ID; the two map score keys below extend this same text, so they move with
// it.
std::string MapUnlocked(std::string_view mapID);
// Map "3" gives "Map3BestScore".
std::string MapBestScore(std::string_view mapID);
std::string MapTotalDrift(std::string_view mapID);
// Puts the word "Car" before the ID, which PerCar does not do, so the two schemes cannot be
// swapped for one another.
std::string CarBestScore(std::string_view carID);
std::string CarTotalDrift(std::string_view carID);
// Carries no player prefix; `kind` is one of the event kinds above.
std::string EventSlot(std::string_view kind, int number);
// Type and ID run together behind the player prefix, so each pair must stay distinct as joined
// text.
std::string WorldItem(std::string_view itemType, std::string_view itemID);
std::string DiamondCollected(std::string_view diamondID);
// The level goes before the kind and the number after it, so swapping the arguments addresses
// another camera's value.
std::string SpeedCameraLowerSpeed(int eventLevel, int eventNumber);

}  // namespace dg::keys
