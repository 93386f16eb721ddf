/*
 * Checks the parking mode's scoring, clock and saved progress. The first tests call pure
 * functions; the later ones record passes and read back the coins, stars, best times and unlocked
 * level from Prefs, so a TestEngine comes first there. Levels are passed in as an index from 0 but
 * stored under a number from 1, and that shift runs through the expected keys.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/parking/ParkingRules.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

using namespace parking;

TEST(ParkingRulesTest, CoinsAndStarsByHits) {
    struct Case {
        int hits, coins, stars;
    } cases[] = {{0, 3, 3}, {1, 2, 2}, {2, 1, 1}, {3, 0, 0}, {7, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(CoinsForHits(c.hits), c.coins) << c.hits;
        EXPECT_EQ(StarsForHits(c.hits), c.stars) << c.hits;
    }
}

TEST(ParkingRulesTest, StoredLevelsAreClampedOnRead) {
    // An index runs from 0 to 24, while the unlocked value is a count from 1 to 25, so the two
    // clamps differ by one.
    EXPECT_EQ(ClampLevelIndex(-4), 0);
    EXPECT_EQ(ClampLevelIndex(24), 24);
    EXPECT_EQ(ClampLevelIndex(25), 24);
    EXPECT_EQ(ClampUnlocked(0), 1);
    EXPECT_EQ(ClampUnlocked(99), 25);
    EXPECT_FALSE(IsTimed(9));
    EXPECT_TRUE(IsTimed(10));
}

TEST(ParkingRulesTest, ClockRunsDownAndFormats) {
    Clock c;
    EXPECT_EQ(FormatClock(c.minutes, c.seconds), "10:59");
    // The seconds are cut, not rounded: 5.7 shows as 05.
    EXPECT_EQ(FormatClock(9, 5.7f), "09:05");
    Clock end{1.0f, 0.5f};
    EXPECT_FALSE(end.Tick(0.6f));  // a minute left: the seconds start again at 59
    EXPECT_EQ(end.minutes, 0.0f);
    // The 0.1 s by which the tick overran is dropped, so the new minute starts at exactly 59.
    EXPECT_EQ(end.seconds, 59.0f);
    Clock last{0.0f, 0.2f};
    // With no minute left to borrow the tick reports the end, and the clock stops at zero and does
    // not go negative.
    EXPECT_TRUE(last.Tick(0.3f));
    EXPECT_EQ(FormatClock(last.minutes, last.seconds), "00:00");
}

TEST(ParkingRulesTest, PassUnlocksTheNextLevelOnceAndKeepsTheBest) {
    test::TestEngine engine;
    Prefs::SetInt("Coins", 10);
    // Index 0 is level 1, so the stars land in "Star1" and the unlocked level becomes 2.
    const PassResult first = RecordPass(0, 0, Clock{}, false);
    EXPECT_EQ(first.coins, 3);
    EXPECT_TRUE(first.unlockedNext);
    EXPECT_EQ(Prefs::GetInt("Coins"), 13);
    EXPECT_EQ(Prefs::GetInt("Star1"), 3);
    EXPECT_EQ(Prefs::GetInt("LevelID"), 2);
    // A worse replay of level 1: coins are paid, the stars and the unlock stay.
    const PassResult replay = RecordPass(0, 2, Clock{}, false);
    EXPECT_FALSE(replay.unlockedNext);
    EXPECT_FALSE(replay.newBestStars);
    EXPECT_EQ(Prefs::GetInt("Star1"), 3);
    EXPECT_EQ(Prefs::GetInt("LevelID"), 2);
    // Two hits still pay one coin: 10 + 3 + 1 = 14.
    EXPECT_EQ(Prefs::GetInt("Coins"), 14);
    EXPECT_EQ(Prefs::GetInt("LevelXP"), 4);
    EXPECT_EQ(Prefs::GetInt("TotalPassed"), 2);
}

TEST(ParkingRulesTest, BestTimeIsTheMostTimeLeftAndNeverLowered) {
    test::TestEngine engine;
    Prefs::SetInt("LevelID", 11);
    RecordPass(10, 0, Clock{9.0f, 30.0f}, true);
    EXPECT_EQ(Prefs::GetFloat("Minutes11"), 9.0f);
    EXPECT_EQ(Prefs::GetFloat("Seconds11"), 30.0f);
    // 8:50 has more seconds than 9:30 but less time left. Minutes decide first, and the pair is
    // kept or replaced together, so 9:50 can never arise.
    const PassResult slower = RecordPass(10, 0, Clock{8.0f, 50.0f}, true);
    EXPECT_FALSE(slower.newBestTime);
    EXPECT_EQ(Prefs::GetFloat("Minutes11"), 9.0f);
    EXPECT_EQ(Prefs::GetFloat("Seconds11"), 30.0f);
    // With the minutes equal the seconds decide, and 41 beats 30.
    const PassResult faster = RecordPass(10, 0, Clock{9.0f, 41.0f}, true);
    EXPECT_TRUE(faster.newBestTime);
    EXPECT_EQ(Prefs::GetFloat("Seconds11"), 41.0f);
}

TEST(ParkingRulesTest, TheLastLevelUnlocksNothingAndAStoredValueOutsideTheListIsClamped) {
    test::TestEngine engine;
    Prefs::SetInt("LevelID", 25);
    EXPECT_FALSE(RecordPass(24, 0, Clock{}, true).unlockedNext);
    EXPECT_EQ(Prefs::GetInt("LevelID"), 25);
    Prefs::SetInt("LevelID", 900);
    EXPECT_EQ(UnlockedLevels(), 25);
    // Replaying an early level never lowers what is unlocked.
    Prefs::SetInt("LevelID", 7);
    // Index 2 would unlock level 4, which is below the stored 7, so nothing is written over it.
    EXPECT_FALSE(RecordPass(2, 0, Clock{}, false).unlockedNext);
    EXPECT_EQ(Prefs::GetInt("LevelID"), 7);
}

}  // namespace
}  // namespace dg
