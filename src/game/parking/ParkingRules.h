#pragma once

#include <string>

namespace dg::parking {

inline constexpr int kLevelCount = 25;
// Hits that fail the level: the counter shows "n/4".
inline constexpr int kHitsToFail = 4;
inline constexpr float kParkSeconds = 4.0f;

// Coins for a finish with `hits` obstacle hits (3, 2, 1, 0).
int CoinsForHits(int hits);
// Stars for a finish (3, 2, 1, or 0 for three hits).
int StarsForHits(int hits);

// A level index ("LevelIDSelected", 0-based) read from the profile, kept inside the level list.
int ClampLevelIndex(int stored);
// The highest unlocked level ("LevelID", 1-based), kept inside 1 ... kLevelCount.
int ClampUnlocked(int stored);
// "LevelID" as stored (1 when absent), clamped.
int UnlockedLevels();
// A level is timed from level 11 on (index 10).
bool IsTimed(int levelIndex);

// The remaining time, as minutes and seconds; the clock starts at 10:59.
struct Clock {
    float minutes = 10.0f;
    float seconds = 59.0f;
    // Runs the clock by `dt`; true once it has run out.
    bool Tick(float dt);
    float Total() const { return minutes * 60.0f + seconds; }
};
// "09:05": minutes and whole seconds, each with a leading "0" below 10.
std::string FormatClock(float minutes, float seconds);

// What a pass writes to the profile: one place for every key the result raises. `levelIndex` is the
// level selected when the attempt started.
struct PassResult {
    int coins = 0;
    int stars = 0;
    bool unlockedNext = false;
    bool newBestStars = false;
    bool newBestTime = false;
};
PassResult RecordPass(int levelIndex, int hits, const Clock& remaining, bool timed);
// What a failure writes (the counter).
void RecordFailure();

// The profile keys of one level (1-based number).
std::string StarKey(int levelNumber);
std::string MinutesKey(int levelNumber);
std::string SecondsKey(int levelNumber);

}  // namespace dg::parking
