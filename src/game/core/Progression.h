#pragma once

#include <array>
#include <string_view>

namespace dg::progression {

// Level points, leagues, bets and the garage's prices: pure rules with no engine state.

inline constexpr int kLeagueCount = 11;
inline constexpr std::array<std::string_view, kLeagueCount> kLeagues = {
    "UNRANKED", "NOVICE",   "ROOKIE", "COMPETITOR", "CHALLENGER", "RACER",
    "PRO",      "SUPERIOR", "MASTER", "CHAMPION",   "LEGEND"};
inline constexpr std::array<int, kLeagueCount> kRequiredCups = {0,    5,    50,   200,  500, 1200,
                                                                2000, 3100, 4500, 6000, 7900};

int LevelForPoints(int levelPoints);
int RequiredLevelPointForLevel(int level);
int LevelPointDifference(int levelPoints);
int LevelPointTowardsNextLevel(int levelPoints);
// Points added for a payout worth `levelPoint`, with the car's multiplier and attraction (percent).
int LevelPointsToAdd(float carPointMultiplier, float carAttraction, float levelPoint);

// The name of the last league whose cups needed are at most `cup` ("UNRANKED" below 0).
std::string_view LeagueForCups(int cup);
// The league number of a league name; -1 for a name not on the ladder.
int EventLevel(std::string_view leagueName);
int LeagueNumberForCups(int cup);
int CupDifference(int leagueNo);
int CupTowardsNextLeague(int cup, int leagueNo);

int CupReward(int leagueNo);
int BonusCashForLeague(int leagueNo);
int BonusSPForLeague(int leagueNo);
int BonusCashForLeaguePromotion(int leagueNo);
int DesiredCashBet(int leagueNo);
float LoseDifficulty(int leagueNo);
int ChallengeHeat(int currentCashBet, int desiredCashBet);

int PartPrice(int carLevel, int price);
int PaintPrice(int carLevel, int price);
int PerformancePackRequiredLevel(int packLevel);

inline constexpr float kRewardedVideoInterval = 1800.0f;
bool ShouldRewardedVideoEnabled(float secondsSinceStart, float lastWatchedRewarded);

}  // namespace dg::progression
