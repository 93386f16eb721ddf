/*
 * Holds the scoring and clock rules and writes an attempt's result to the profile. The small
 * functions convert or clamp values, and RecordPass combines them into one transaction. Level
 * indices count from 0, while level numbers, the stored unlock and the per-level keys count from
 * 1, so RecordPass converts once at its top and uses the number from there on.
 */
#include "game/parking/ParkingRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/prefs/Prefs.h"
#include "game/core/ProfileKeys.h"

namespace dg::parking {

int CoinsForHits(int hits) {
    // One hit leaves 2 coins and three leave 0; the bounds keep any other count from giving a
    // negative reward or more than 3.
    return std::clamp(3 - hits, 0, 3);
}

int StarsForHits(int hits) {
    return std::clamp(3 - hits, 0, 3);
}

int ClampLevelIndex(int stored) {
    return std::clamp(stored, 0, kLevelCount - 1);
}

int ClampUnlocked(int stored) {
    // The lower bound keeps the first level open whatever is stored.
    return std::clamp(stored, 1, kLevelCount);
}

bool IsTimed(int levelIndex) {
    return levelIndex >= 10;
}

bool Clock::Tick(float dt) {
    if (seconds > 0.0f) seconds -= dt;
    if (seconds <= 0.0f) {
        // Borrows a minute: at 10 minutes and 0.01 seconds, a step of 0.02 gives 9 minutes and 59
        // seconds, and the small overshoot is dropped.
        if (minutes >= 1.0f) {
            minutes -= 1.0f;
            seconds = 59.0f;
        } else {
            // Both parts are set to exactly zero, so later readers never see a negative time.
            minutes = 0.0f;
            seconds = 0.0f;
        }
    }
    return minutes <= 0.0f && seconds <= 0.0f;
}

std::string FormatClock(float minutes, float seconds) {
    char buf[32];
    // Fractions are cut off, not rounded: 5.9 seconds shows as "05". The bounds keep each part to
    // two digits.
    const int m = std::clamp(static_cast<int>(minutes), 0, 99);
    const int s = std::clamp(static_cast<int>(seconds), 0, 59);
    std::snprintf(buf, sizeof buf, "%02d:%02d", m, s);
    return buf;
}

std::string StarKey(int levelNumber) {
    return "Star" + std::to_string(levelNumber);
}
std::string MinutesKey(int levelNumber) {
    return "Minutes" + std::to_string(levelNumber);
}
std::string SecondsKey(int levelNumber) {
    return "Seconds" + std::to_string(levelNumber);
}

int UnlockedLevels() {
    return ClampUnlocked(Prefs::HasKey("LevelID") ? Prefs::GetInt("LevelID") : 1);
}

PassResult RecordPass(int levelIndex, int hits, const Clock& remaining, bool timed) {
    // One result lands whole: coins, stars, time and unlock together.
    Prefs::Transaction tx;
    PassResult r;
    const int number = levelIndex + 1;
    r.coins = CoinsForHits(hits);
    r.stars = StarsForHits(hits);
    // The coins are shared with the garage's wallet: never let them overflow or go below 0.
    const long long coins =
        std::max(0, Prefs::GetInt(std::string(keys::kCoins))) + static_cast<long long>(r.coins);
    Prefs::SetInt(keys::kCoins, static_cast<int>(std::min<long long>(coins, 2000000000LL)));
    Prefs::SetInt("LevelXP", Prefs::GetInt("LevelXP") + r.coins);
    // Best stars: a worse replay never lowers them.
    if (r.stars > Prefs::GetInt(StarKey(number))) {
        Prefs::SetInt(StarKey(number), r.stars);
        r.newBestStars = true;
    }
    // Best time (remaining time, more is better), only where the clock ran.
    if (timed) {
        // Compared as total seconds: 9:30 is 570 and beats 8:50, which is 530. The two keys form
        // one value and must be written together.
        const float best = Prefs::GetFloat(MinutesKey(number)) * 60.0f + Prefs::GetFloat(SecondsKey(number));
        if (remaining.Total() > best) {
            Prefs::SetFloat(MinutesKey(number), remaining.minutes);
            Prefs::SetFloat(SecondsKey(number), remaining.seconds);
            r.newBestTime = true;
        }
    }
    // The next level opens here and only here, from the level played.
    const int unlocked = UnlockedLevels();
    // With 5 levels open, passing level 5 opens level 6, while replaying level 3 changes nothing
    // because 4 is not above 5. The last level has no next one to open.
    if (number + 1 > unlocked && number < kLevelCount) {
        Prefs::SetInt("LevelID", number + 1);
        Prefs::SetInt("LevelNum", Prefs::GetInt("LevelNum") + 1);
        Prefs::SetInt("PassedLevels", Prefs::GetInt("PassedLevels") + 1);
        r.unlockedNext = true;
    }
    Prefs::SetInt("TotalPassed", Prefs::GetInt("TotalPassed") + 1);
    // A return added above this line would skip the commit.
    tx.Commit();
    return r;
}

void RecordFailure() {
    Prefs::SetInt("TotalFailed", Prefs::GetInt("TotalFailed") + 1);
}

}  // namespace dg::parking
