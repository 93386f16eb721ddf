/*
 * Builds keys by plain concatenation, with no separator between the parts. The player-scoped
 * builders for world items, diamonds and speed cameras compose their own part first and then pass
 * it through PerPlayer, while map scores extend the map's unlock key.
 */
#include "game/core/ProfileKeys.h"

#include "engine/prefs/Prefs.h"
#include "game/core/TheManager.h"

namespace dg::keys {
namespace {
std::string Join(std::string_view a, std::string_view b) {
    std::string s;
    s.reserve(a.size() + b.size());
    s.append(a).append(b);
    return s;
}
}  // namespace

std::string Buy(int n) {
    return "Buy" + std::to_string(n);
}
std::string PerPlayer(std::string_view name) {
    return Join(TheManager::currentPlayerName, name);
}
// Looks the prefix up in Prefs on each call, so it gives the same key as PerPlayer only while the
// stored name equals TheManager::currentPlayerName.
std::string PerStoredPlayer(std::string_view name) {
    return Join(Prefs::GetString(std::string(kCurrentPlayerName)), name);
}
std::string PerCar(std::string_view carID, std::string_view name) {
    return Join(carID, name);
}
std::string CarOwned(std::string_view carID) {
    return std::string(carID);
}
std::string MapUnlocked(std::string_view mapID) {
    return Join("Map", mapID);
}
std::string MapBestScore(std::string_view mapID) {
    return Join(MapUnlocked(mapID), "BestScore");
}
std::string MapTotalDrift(std::string_view mapID) {
    return Join(MapUnlocked(mapID), "TotalDrift");
}
std::string CarBestScore(std::string_view carID) {
    return Join(Join("Car", carID), "BestScore");
}
std::string CarTotalDrift(std::string_view carID) {
    return Join(Join("Car", carID), "TotalDrift");
}
// Kind "TimeTrial" with number 2 gives "TimeTrialLevel2".
std::string EventSlot(std::string_view kind, int number) {
    return Join(Join(kind, "Level"), std::to_string(number));
}
std::string WorldItem(std::string_view itemType, std::string_view itemID) {
    return PerPlayer(Join(itemType, itemID));
}
std::string DiamondCollected(std::string_view diamondID) {
    return PerPlayer(Join("DiamondCollected", diamondID));
}
// Level 2 and number 3 give "2SpeedCamera3LowerSpeed" behind the player prefix.
std::string SpeedCameraLowerSpeed(int eventLevel, int eventNumber) {
    return PerPlayer(std::to_string(eventLevel) + std::string(kSpeedCamera) + std::to_string(eventNumber) +
                     "LowerSpeed");
}

}  // namespace dg::keys
