/*
 * Checks the progression rules as plain functions of their arguments: levels from points, leagues
 * from cups, rewards per league, challenge heat, prices and the rewarded-video timer. The larger
 * tests feed tables of inputs and expected results, many of them placed at thresholds where the
 * answer changes. No fixture or stored profile is involved.
 */
#include <gtest/gtest.h>

#include "engine/math/Round.h"
#include "game/core/Progression.h"

namespace dg {
namespace {

using namespace progression;

TEST(ProgressionTest, LevelThresholds) {
    // The thresholds fit 400 * level * level: 5000 points lie between 3600 and 6400, hence level
    // 3, a span of 2800 and 1400 already earned. Negative points stay at level 0 but come back as
    // negative progress.
    struct Case {
        int points, level, difference, towards;
    } cases[] = {
        {0, 0, 400, 0},     {399, 0, 400, 399},    {400, 1, 1200, 0},    {1600, 2, 2000, 0},
        {3600, 3, 2800, 0}, {5000, 3, 2800, 1400}, {40000, 10, 8400, 0}, {-50, 0, 400, -50},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelForPoints(c.points), c.level) << c.points;
        EXPECT_EQ(LevelPointDifference(c.points), c.difference) << c.points;
        EXPECT_EQ(LevelPointTowardsNextLevel(c.points), c.towards) << c.points;
    }
    EXPECT_EQ(RequiredLevelPointForLevel(3), 3600);
    EXPECT_EQ(RequiredLevelPointForLevel(4), 6400);
}

TEST(ProgressionTest, LeaguesByCups) {
    // At 1300 cups the league starts at 1200 and spans 800, so 100 are earned. The top league has
    // no next one: its difference is 0 while progress goes on counting, 100000 - 7900 = 92100.
    struct Case {
        int cups;
        const char* league;
        int number, difference, towards;
    } cases[] = {
        {-1, "UNRANKED", 0, 5, -1}, {0, "UNRANKED", 0, 5, 0},         {4, "UNRANKED", 0, 5, 4},
        {5, "NOVICE", 1, 45, 0},    {1300, "RACER", 5, 800, 100},     {7899, "CHAMPION", 9, 1900, 1899},
        {7900, "LEGEND", 10, 0, 0}, {100000, "LEGEND", 10, 0, 92100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LeagueForCups(c.cups), c.league) << c.cups;
        const int n = LeagueNumberForCups(c.cups);
        EXPECT_EQ(n, c.number) << c.cups;
        EXPECT_EQ(CupDifference(n), c.difference) << c.cups;
        EXPECT_EQ(CupTowardsNextLeague(c.cups, n), c.towards) << c.cups;
    }
    EXPECT_EQ(EventLevel("NOT A LEAGUE"), -1);
}

TEST(ProgressionTest, LeagueTablesWithTheirFallbackRow) {
    // League numbers run from 0 to 10; -1 and 11 lie outside and both get the fallback row.
    struct Row {
        int n, cup, cash, sp, promotion, bet;
    } rows[] = {
        {0, 3, 0, 200, 0, 100},          {2, 11, 200, 700, 3000, 200},
        {5, 55, 800, 2000, 20000, 1500}, {10, 300, 3000, 10000, 200000, 10000},
        {-1, 0, 0, 500, 500, 100},       {11, 0, 0, 500, 500, 100},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(CupReward(r.n), r.cup) << r.n;
        EXPECT_EQ(BonusCashForLeague(r.n), r.cash) << r.n;
        EXPECT_EQ(BonusSPForLeague(r.n), r.sp) << r.n;
        EXPECT_EQ(BonusCashForLeaguePromotion(r.n), r.promotion) << r.n;
        EXPECT_EQ(DesiredCashBet(r.n), r.bet) << r.n;
    }
    EXPECT_FLOAT_EQ(LoseDifficulty(0), 5.0f / 30.0f);
    EXPECT_FLOAT_EQ(LoseDifficulty(10), 0.5f);
}

TEST(ProgressionTest, ChallengeHeatTruncatesAndCaps) {
    // The quotient is cut, not rounded, so 350 / 200 gives 1. It is held between 0 and 6, so 2000
    // / 200 gives 6 and not 10.
    struct Case {
        int bet, desired, heat;
    } cases[] = {{350, 200, 1},  {2000, 200, 6}, {199, 200, 0}, {0, 100, 0},
                 {-500, 100, 0}, {1200, 200, 6}, {1000, 200, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(ChallengeHeat(c.bet, c.desired), c.heat) << c.bet;
}

TEST(ProgressionTest, PricesRoundHalvesToEven) {
    EXPECT_EQ(PartPrice(0, 300), 0);
    // The part price grows with the square of the level, 4 * 2 * 2 * 300, whereas the paint price
    // below is linear, 3 * 150.
    EXPECT_EQ(PartPrice(2, 300), 4800);
    EXPECT_EQ(PaintPrice(3, 150), 450);
    EXPECT_EQ(PerformancePackRequiredLevel(1), 1);
    EXPECT_EQ(PerformancePackRequiredLevel(4), 7);
    EXPECT_EQ(LevelPointsToAdd(1.5f, 0.0f, 10.0f), 15);
    EXPECT_EQ(LevelPointsToAdd(1.0f, 0.0f, 2.5f), 2);  // half to even
    EXPECT_EQ(LevelPointsToAdd(1.0f, 0.0f, 3.5f), 4);
    // The middle argument acts as a percentage bonus: 10 plus 50 percent is 15.
    EXPECT_EQ(LevelPointsToAdd(1.0f, 50.0f, 10.0f), 15);
    // 1e20 does not fit an int, and a plain cast would be undefined, so the result is held at the
    // int maximum.
    struct Case {
        double v;
        int rounded;
    } rounding[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {-0.5, 0},
                    {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {1e20, 2147483647}};
    for (const auto& c : rounding)
        EXPECT_EQ(RoundToInt(c.v), c.rounded) << c.v;
}

TEST(ProgressionTest, RewardedVideoEveryHalfHour) {
    // The second argument is the time of the last video, so -1800 lets the first one become
    // available just after time 0.
    EXPECT_FALSE(ShouldRewardedVideoEnabled(0.0f, -1800.0f)) << "exactly 1800 s is not more";
    EXPECT_TRUE(ShouldRewardedVideoEnabled(0.1f, -1800.0f));
    EXPECT_FALSE(ShouldRewardedVideoEnabled(1000.0f, 0.0f));
    EXPECT_TRUE(ShouldRewardedVideoEnabled(1800.5f, 0.0f));
}

}  // namespace
}  // namespace dg
