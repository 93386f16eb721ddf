/*
 * Pins the exact text of the profile keys, and shows through Prefs that the per-player cash key
 * and the global one address the same value.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

TEST(ProfileKeysTest, KeysAreThePlainConcatenations) {
    test::TestEngine t;
    // Stored values are found by these strings, so a changed pattern would lose touch with saved
    // profiles. The car id comes first in PerCar keys but follows "Car" in the score and drift
    // keys.
    struct Case {
        std::string actual, expected;
    } cases[] = {
        {keys::PerCar("010", keys::kCurrentEngineLevel), "010CurrentEngineLevel"},
        {keys::CarOwned("020"), "020"},
        {keys::MapUnlocked("3"), "Map3"},
        {keys::MapBestScore("3"), "Map3BestScore"},
        {keys::MapTotalDrift("3"), "Map3TotalDrift"},
        {keys::CarBestScore("010"), "Car010BestScore"},
        {keys::CarTotalDrift("010"), "Car010TotalDrift"},
        {keys::EventSlot(keys::kTimeTrial, 3), "TimeTrialLevel3"},
        {keys::WorldItem("CollectibleMap", "7"), "CollectibleMap7"},
        {keys::DiamondCollected("12"), "DiamondCollected12"},
        {keys::SpeedCameraLowerSpeed(2, 4), "2SpeedCamera4LowerSpeed"},
        {keys::PerPlayer(keys::kLevelPoint), "LevelPoint"},
        {keys::Buy(3), "Buy3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(ProfileKeysTest, PerPlayerCashIsTheGlobalCash) {
    test::TestEngine t;
    // Written under one key and read under the other, so this fails if PerPlayer adds a prefix or
    // suffix.
    Prefs::SetInt(keys::PerPlayer(keys::kCash), 1234);
    EXPECT_EQ(Prefs::GetInt(std::string(keys::kCash)), 1234);
}

}  // namespace
}  // namespace dg
