/*
 * Holds the rules and bookkeeping of a staked run, without touching scene objects. Start takes the
 * stake and enters Starting, Arm begins the clock, and Tick and ReachCheckpoint then drive the run
 * to Won or Failed. From Failed, Retry starts over at a new stake, and Cancel returns to free roam
 * from any state. Money, counters and best times go straight to Prefs.
 */
#include "game/events/EventRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/prefs/Prefs.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"

namespace dg {
namespace {

void AddInt(std::string_view key, int delta) {
    Prefs::SetInt(key, Prefs::GetInt(key) + delta);
}

// The course folder and file suffix of each staked kind.
struct CourseNames {
    // `type` is the search key and also the file suffix in CoursePath.
    std::string_view type, folder, title;
};
constexpr CourseNames kKinds[] = {
    {"TimeTrial", "TimeTrials", "TIME TRIAL"},
    {"Parkour", "Parkours", "PARKOUR"},
    {"StreetShow", "StreetShows", "STREET-X"},
    {"DriftExtreme", "DriftExtremes", "DRIFT-X"},
};

const CourseNames* Kind(std::string_view type) {
    for (const CourseNames& k : kKinds)
        if (k.type == type) return &k;
    return nullptr;
}

}  // namespace

bool IsStakedKind(std::string_view eventType) {
    return Kind(eventType) != nullptr;
}

std::string_view OfferTitle(std::string_view eventType) {
    const CourseNames* k = Kind(eventType);
    return k ? k->title : std::string_view();
}

// For example "TimeTrialLevel3" for slot 3; Win raises this counter by one.
std::string LevelKey(std::string_view eventType, std::string_view eventNo) {
    return std::string(eventType) + "Level" + std::string(eventNo);
}

// Slot 3 of TimeTrial at stage 2 gives "Events/2/TimeTrials/3_TimeTrial"; an unknown type gives an
// empty path.
std::string CoursePath(std::string_view eventType, std::string_view eventNo, int stage) {
    const CourseNames* k = Kind(eventType);
    if (!k) return {};
    return "Events/" + std::to_string(stage) + "/" + std::string(k->folder) + "/" + std::string(eventNo) +
           "_" + std::string(eventType);
}

std::string StarterPath(std::string_view eventType, std::string_view eventNo, int stage) {
    return "Events/EventStarters/" + std::to_string(stage) + "/" + std::string(eventType) + "/" +
           std::string(eventNo);
}

std::string BestTimeKey(std::string_view eventType, std::string_view eventNo, int stage) {
    return std::string(eventType) + "Best" + std::string(eventNo) + "Stage" + std::to_string(stage);
}

// 75.5 seconds become "01:15:50", the last pair being hundredths. Negative input shows as zero.
std::string ClockText(float seconds) {
    const double t = std::max(0.0, static_cast<double>(seconds));
    const int minutes = static_cast<int>(std::floor(t / 60.0));
    const int secs = static_cast<int>(std::floor(std::fmod(t, 60.0)));
    const int hundredths = static_cast<int>(std::floor(std::fmod(t * 100.0, 100.0)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", minutes, secs, hundredths);
    return buf;
}

int EventLevelNoZero(int eventLevel) {
    return std::clamp(eventLevel, 1, 10);
}

// Whole values lose the decimal point, so 90 gives "90" and 1.5 gives "1.5".
std::string PlainNumber(float value) {
    char buf[32];
    if (value == std::floor(value))
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(value));
    else
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
    return buf;
}

bool EventRun::CanAfford(const EventValues& v, bool zeroLose) {
    return zeroLose || Prefs::GetInt(keys::kCash) >= v.loseCash;
}

// Parkour and drift runs with checkpoints have no time limit, so Tick cannot fail them.
bool EventRun::timed() const {
    return values.eventType == "TimeTrial" || values.eventType == "StreetShow" ||
           (values.eventType == "DriftExtreme" && !values.driftCheckpointMode);
}

// Checks everything before the first write, so a refused start costs nothing.
bool EventRun::Start(const EventValues& v, int stageOfSlot, int checkpoints) {
    if (!IsStakedKind(v.eventType) || checkpoints <= 0) return false;
    values = v;
    stage = stageOfSlot;
    checkpointCount = checkpoints;
    currentCheckpoint = 0;
    currentLap = 0;
    clock = v.time;
    elapsed = 0.0f;
    newBest = false;
    if (!zeroLose) AddInt(keys::kCash, -v.loseCash);
    // The loss is booked in advance and Win takes it back, so a run that is left counts as lost
    // without further work.
    AddInt(keys::kTotalLose, 1);
    state = RunState::Starting;
    return true;
}

// Acts only from Starting, so a second call cannot refill the clock of a run already on.
void EventRun::Arm() {
    if (state != RunState::Starting) return;
    clock = values.time;
    elapsed = 0.0f;
    state = RunState::Running;
}

// With 3 checkpoints and 2 laps the outcomes are Next, Next, LapDone, Next, Next, Won. Without
// laps, the last checkpoint wins at once.
CheckpointOutcome EventRun::ReachCheckpoint() {
    if (state != RunState::Running) return CheckpointOutcome::Ignored;
    if (timed() && clock <= 0.0f) {
        Fail();
        return CheckpointOutcome::Ignored;
    }
    if (currentCheckpoint + 1 < checkpointCount) {
        ++currentCheckpoint;
        return CheckpointOutcome::Next;
    }
    if (values.lap > 0) {
        ++currentLap;
        if (currentLap < values.lap) {
            currentCheckpoint = 0;
            return CheckpointOutcome::LapDone;
        }
    }
    return Win() ? CheckpointOutcome::Won : CheckpointOutcome::Ignored;
}

// Returns true only in the frame in which the time runs out. `elapsed` also grows in untimed runs,
// because the best time is taken from it.
bool EventRun::Tick(float dt) {
    if (state != RunState::Running) return false;
    elapsed += dt;
    if (!timed()) return false;
    if (clock > 0.0f) clock -= dt;
    if (clock > 0.0f) return false;
    clock = 0.0f;
    Fail();
    return true;
}

bool EventRun::Win() {
    // Leaving Running before paying ensures that a run pays only once.
    if (state != RunState::Running) return false;
    state = RunState::Won;
    AddInt(keys::kCash, values.winCash);
    AddInt(LevelKey(values.eventType, values.eventNo), 1);
    AddInt(keys::kCurrentCompletedEventCount, 1);
    AddInt(keys::kTotalLose, -1);
    AddInt(keys::kTotalWin, 1);
    // Cups move the league ladder; every staked win earns its stage's cups.
    AddInt(keys::PerStoredPlayer(keys::kCup), values.cupReward);
    const std::string best = BestTimeKey(values.eventType, values.eventNo, stage);
    const float previous = Prefs::GetFloat(best);
    // A stored value of zero or less means there is no best time yet.
    newBest = previous <= 0.0f || elapsed < previous;
    if (newBest) Prefs::SetFloat(best, elapsed);
    return true;
}

// Moves no money, since Start already took the stake.
void EventRun::Fail() {
    if (state == RunState::Running) state = RunState::Failed;
}

float EventRun::ExtraTime(int eventLevelNoZero) {
    if (state != RunState::Running && state != RunState::Starting) return 0.0f;
    if (Prefs::GetInt(keys::kDiamond) <= 0) return 0.0f;
    AddInt(keys::kDiamond, -1);
    // Level 3 adds 15 seconds; the clamp keeps the gain between 5 and 50.
    const float seconds = static_cast<float>(EventLevelNoZero(eventLevelNoZero) * 5);
    clock += seconds;
    return seconds;
}

RetryRoute EventRun::Retry(int checkpoints) {
    if (state != RunState::Failed) return RetryRoute::Refused;
    if (!CanAfford(values, zeroLose)) {
        state = RunState::Bet;
        return RetryRoute::BetPage;
    }
    // Start takes a reference and overwrites `values`, so it is given a copy.
    const EventValues v = values;
    return Start(v, stage, checkpoints) ? RetryRoute::Restarted : RetryRoute::Refused;
}

// Refunds nothing. zeroLose is cleared here and not in Start, so it still holds for a retry.
void EventRun::Cancel() {
    state = RunState::FreeRoam;
    zeroLose = false;
}

// Returns the new level once, after storing it, and -1 when nothing changed: with 3 stored and
// cups worth 4, it gives 4, then -1. A stored 10 is final.
int CheckForNextLeague() {
    const int stored = Prefs::GetInt(keys::kCurrentEventLevel);
    if (stored == 10) return -1;
    const int level = TheManager::currentEventLevel(TheManager::currentLeague(TheManager::currentCup()));
    if (level == stored) return -1;
    Prefs::SetInt(keys::kCurrentEventLevel, level);
    return level;
}

}  // namespace dg
