/*
 * Computes levels, league standing, rewards and prices from its arguments and constant tables
 * alone. Levels follow a square law that is used in both directions. Cups lead to a league name,
 * the name to a number, and that number selects a row in the reward tables, whose order must
 * therefore match kLeagues.
 */
#include "game/core/Progression.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Round.h"

namespace dg::progression {
namespace {

// Falls back to `otherwise` for a number off the ladder, such as the -1 that EventLevel gives for
// an unknown name.
template <size_t N>
int Column(const std::array<int, N>& column, int leagueNo, int otherwise) {
    return leagueNo >= 0 && leagueNo < static_cast<int>(N) ? column[static_cast<size_t>(leagueNo)]
                                                           : otherwise;
}

constexpr std::array<int, kLeagueCount> kCupReward = {3, 7, 11, 21, 52, 55, 80, 105, 125, 150, 300};
constexpr std::array<int, kLeagueCount> kBonusCash = {0,    100,  200,  400,  600, 800,
                                                      1000, 1200, 1500, 2000, 3000};
constexpr std::array<int, kLeagueCount> kBonusSP = {200,  500,  700,  1000, 1500, 2000,
                                                    3000, 4000, 5000, 7000, 10000};
constexpr std::array<int, kLeagueCount> kPromotionCash = {0,     1000,  3000,  6000,   10000, 20000,
                                                          30000, 50000, 70000, 100000, 200000};
constexpr std::array<int, kLeagueCount> kDesiredBet = {100,  100,  200,  500,  1000, 1500,
                                                       2000, 3000, 4000, 6000, 10000};

}  // namespace

int LevelForPoints(int levelPoints) {
    // A negative balance has no square root: it counts as level 0.
    if (levelPoints <= 0) return 0;
    // 1600 points give 40 / 20 = level 2, while 1599 still floor to level 1.
    return static_cast<int>(std::floor(std::fabs(std::sqrt(static_cast<double>(levelPoints))) / 20.0));
}

// The inverse of LevelForPoints: level 3 starts at 60 squared, 3600 points.
int RequiredLevelPointForLevel(int level) {
    return RoundToInt(std::pow(20.0 * level, 2.0));
}

// The full width of the current level: at level 2 it is 3600 - 1600 = 2000 points.
int LevelPointDifference(int levelPoints) {
    const int level = LevelForPoints(levelPoints);
    return RequiredLevelPointForLevel(level + 1) - RequiredLevelPointForLevel(level);
}

int LevelPointTowardsNextLevel(int levelPoints) {
    return levelPoints - RequiredLevelPointForLevel(LevelForPoints(levelPoints));
}

int LevelPointsToAdd(float carPointMultiplier, float carAttraction, float levelPoint) {
    const float multiplier = carPointMultiplier * (carAttraction + 100.0f) / 100.0f;
    return RoundToInt(static_cast<double>(multiplier * levelPoint));
}

std::string_view LeagueForCups(int cup) {
    std::string_view league = kLeagues[0];
    // Running through the whole table and keeping the last match relies on ascending thresholds:
    // 60 cups pass 0, 5 and 50, ending at "ROOKIE".
    for (int i = 0; i < kLeagueCount; ++i)
        if (kRequiredCups[static_cast<size_t>(i)] <= cup) league = kLeagues[static_cast<size_t>(i)];
    return league;
}

int EventLevel(std::string_view leagueName) {
    for (int i = 0; i < kLeagueCount; ++i)
        if (kLeagues[static_cast<size_t>(i)] == leagueName) return i;
    return -1;
}

int LeagueNumberForCups(int cup) {
    return EventLevel(LeagueForCups(cup));
}

int CupDifference(int leagueNo) {
    // The last league has no next one.
    if (leagueNo < 0 || leagueNo >= kLeagueCount - 1) return 0;
    // League 2 to league 3 is 200 - 50 = 150 cups.
    return kRequiredCups[static_cast<size_t>(leagueNo + 1)] - kRequiredCups[static_cast<size_t>(leagueNo)];
}

int CupTowardsNextLeague(int cup, int leagueNo) {
    return cup - Column(kRequiredCups, leagueNo, 0);
}

int CupReward(int leagueNo) {
    return Column(kCupReward, leagueNo, 0);
}
int BonusCashForLeague(int leagueNo) {
    return Column(kBonusCash, leagueNo, 0);
}
int BonusSPForLeague(int leagueNo) {
    return Column(kBonusSP, leagueNo, 500);
}
int BonusCashForLeaguePromotion(int leagueNo) {
    return Column(kPromotionCash, leagueNo, 500);
}
int DesiredCashBet(int leagueNo) {
    return Column(kDesiredBet, leagueNo, 100);
}

float LoseDifficulty(int leagueNo) {
    // Rises from 5 / 30 in league 0 to 15 / 30 in league 10; the number is not range-checked here.
    return static_cast<float>(leagueNo + 5) / 30.0f;
}

int ChallengeHeat(int currentCashBet, int desiredCashBet) {
    if (desiredCashBet <= 0) return 0;
    // Integer division drops the remainder: a bet of 2500 against 1000 gives heat 2. The guard
    // above keeps the divisor positive.
    return std::clamp(currentCashBet / desiredCashBet, 0, 6);
}

int PartPrice(int carLevel, int price) {
    // The price grows with the square of the car level: level 3 and price 10 give 360. Starting
    // from a double keeps the product out of int arithmetic.
    return RoundToInt(static_cast<double>(carLevel) * carLevel * price * 4.0);
}

int PaintPrice(int carLevel, int price) {
    return RoundToInt(static_cast<double>(price) * carLevel);
}

int PerformancePackRequiredLevel(int packLevel) {
    // Packs 1, 2 and 3 need levels 1, 3 and 5.
    return 2 * packLevel - 1;
}

bool ShouldRewardedVideoEnabled(float secondsSinceStart, float lastWatchedRewarded) {
    // Strictly greater, so exactly 1800 seconds is still too early.
    return secondsSinceStart - lastWatchedRewarded > kRewardedVideoInterval;
}

}  // namespace dg::progression
