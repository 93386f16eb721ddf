#pragma once

#include <string>
#include <string_view>

namespace dg {

// The values of one event, copied from its starter when the event is offered and again when it starts, so
// nothing reads the starter after a win has destroyed it.
struct EventValues {
    std::string eventType;
    std::string eventNo;
    std::string eventName;
    int cashReward = 0;
    int cupReward = 0;
    float time = 0.0f;
    int requiredPointsToComplete = 0;
    bool driftCheckpointMode = false;
    int lap = 0;
    int winCash = 0;
    int loseCash = 0;
};

// One event at a time; a run is in exactly one of these.
enum class RunState { FreeRoam, Offer, Bet, Starting, Running, Won, Failed };

// What reaching the current checkpoint did.
enum class CheckpointOutcome { Ignored, Next, LapDone, Won };

// Where a retry goes.
enum class RetryRoute { Restarted, BetPage, Refused };

// The staked kinds (a speed camera pays without a bet and never runs through here).
bool IsStakedKind(std::string_view eventType);
// "TIME TRIAL", "STREET-X", "PARKOUR", "DRIFT-X"; empty for any other kind.
std::string_view OfferTitle(std::string_view eventType);
// The key of a slot's stage: "TimeTrialLevel3".
std::string LevelKey(std::string_view eventType, std::string_view eventNo);
// "Events/<stage>/TimeTrials/<no>_TimeTrial" and the like; empty for an unknown kind.
std::string CoursePath(std::string_view eventType, std::string_view eventNo, int stage);
std::string StarterPath(std::string_view eventType, std::string_view eventNo, int stage);
// The best time of a slot at a stage, in seconds; the profile keeps it under this key (0 = none yet).
std::string BestTimeKey(std::string_view eventType, std::string_view eventNo, int stage);
// Minutes, seconds and hundredths: 83.456 -> "01:23:45"; never negative.
std::string ClockText(float seconds);
// The event level clamped to 1..10: it scales the boosts.
int EventLevelNoZero(int eventLevel);
// "+5 secs", "+7.5 secs".
std::string PlainNumber(float value);

// The money and the profile counts of a staked run, and its checkpoints and clock. Profile keys are read
// and written where the player would see them change.
class EventRun {
  public:
    RunState state = RunState::FreeRoam;
    EventValues values;
    int stage = 0;
    int checkpointCount = 0;
    int currentCheckpoint = 0;
    int currentLap = 0;
    float clock = 0.0f;
    float elapsed = 0.0f;
    bool zeroLose = false;
    // Set when the win set a new best time for the slot and stage.
    bool newBest = false;

    static bool CanAfford(const EventValues& v, bool zeroLose);
    // Takes the stake and counts a start; refuses (charging nothing) an unknown kind or a course
    // without checkpoints.
    bool Start(const EventValues& v, int stageOfSlot, int checkpoints);
    // The count-down has said "GO!": the clock starts.
    void Arm();
    // The car reached the current checkpoint. A run whose clock has run out fails here first.
    CheckpointOutcome ReachCheckpoint();
    // Counts the clock down; true in the frame the run fails.
    bool Tick(float dt);
    // Pays the win (only while running) and advances the slot's stage; false when it does not count.
    bool Win();
    void Fail();
    // Buys extra time for one diamond; the seconds added, or 0 when there is no diamond (or no run).
    float ExtraTime(int eventLevelNoZero);
    // A retry with too little cash goes back to the bet page instead of a negative balance.
    RetryRoute Retry(int checkpoints);
    void Cancel();
    bool timed() const;
};

// The league the player's cups reach, stored as "CurrentEventLevel" when it moved: the new level, or -1.
int CheckForNextLeague();

}  // namespace dg
