/*
 * Drives one staked event through its whole life and checks after each step what it leaves in
 * Prefs: cash, wins, losses, cups, stage and best time. Start takes the stake and books a loss at
 * once, Arm lets the run count, and then Tick and ReachCheckpoint end it as failed or won. A win
 * pays and takes the booked loss back, so a run that is left or fails needs no further booking.
 * The expected counters are absolute numbers, so each test relies on starting from zeroed prefs.
 * The last test checks the text and key helpers, which need no run.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/core/ProfileKeys.h"
#include "game/events/EventRun.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

// The stake of 500, the prize of 1500 and the 60 seconds are what the expected cash and clock
// values below are worked out from. A lap of 0 is a course without laps.
EventValues TimeTrial(int lap = 0) {
    EventValues v;
    v.eventType = "TimeTrial";
    v.eventNo = "3";
    v.time = 60.0f;
    v.lap = lap;
    v.winCash = 1500;
    v.loseCash = 500;
    v.cupReward = 5;
    return v;
}

int Cash() {
    return Prefs::GetInt(keys::kCash);
}

class EventRunTest : public ::testing::Test {
  protected:
    test::TestEngine engine;
    EventRun run;
    // Cash has to be set before Start, because Start takes the stake: the default 10000 is 9500
    // once this returns. Arm follows, since checkpoints are ignored until then.
    void Running(const EventValues& v, int checkpoints, int cash = 10000) {
        Prefs::SetInt(keys::kCash, cash);
        ASSERT_TRUE(run.Start(v, 0, checkpoints));
        run.Arm();
    }
};

TEST_F(EventRunTest, CashEqualToTheStakeAcceptsAndOneLessDoesNot) {
    const EventValues v = TimeTrial();
    Prefs::SetInt(keys::kCash, 500);
    EXPECT_TRUE(EventRun::CanAfford(v, false));
    Prefs::SetInt(keys::kCash, 499);
    EXPECT_FALSE(EventRun::CanAfford(v, false));
    // With the second argument true, the same 499 that was just refused is enough.
    EXPECT_TRUE(EventRun::CanAfford(v, true));
}

TEST_F(EventRunTest, StartTakesTheStakeAndCountsALoss) {
    Prefs::SetInt(keys::kCash, 800);
    ASSERT_TRUE(run.Start(TimeTrial(), 0, 4));
    // 800 less the stake of 500. The loss is already booked here, before anything has been driven.
    EXPECT_EQ(Cash(), 300);
    EXPECT_EQ(Prefs::GetInt(keys::kTotalLose), 1);
    EXPECT_EQ(run.state, RunState::Starting);
}

TEST_F(EventRunTest, ACourseThatCannotRunChargesNothing) {
    struct Case {
        const char* type;
        int checkpoints;
    };
    // The time trial is refused for having no checkpoints. The other two have five, so it is their
    // type that is refused. The same run object serves all the cases, as a refused Start leaves it
    // in free roam.
    for (const Case c : {Case{"TimeTrial", 0}, Case{"Sprint", 5}, Case{"SpeedCamera", 5}}) {
        Prefs::SetInt(keys::kCash, 800);
        EventValues v = TimeTrial();
        v.eventType = c.type;
        EXPECT_FALSE(run.Start(v, 0, c.checkpoints)) << c.type;
        EXPECT_EQ(Cash(), 800) << c.type;
        EXPECT_EQ(Prefs::GetInt(keys::kTotalLose), 0) << c.type;
        EXPECT_EQ(run.state, RunState::FreeRoam) << c.type;
    }
}

TEST_F(EventRunTest, AWinPaysAdvancesTheStageAndTakesTheLossBack) {
    Running(TimeTrial(), 2, 500);
    run.Tick(12.5f);
    // With two checkpoints and no laps the first gives Next and the second, being the last, gives
    // Won.
    EXPECT_EQ(run.ReachCheckpoint(), CheckpointOutcome::Next);
    EXPECT_EQ(run.ReachCheckpoint(), CheckpointOutcome::Won);
    // The stake empties the 500 and the prize of 1500 is then all there is. The stake is not
    // handed back on top of it.
    EXPECT_EQ(Cash(), 1500);
    EXPECT_EQ(Prefs::GetInt("TimeTrialLevel3"), 1);
    // Start made this 1 and the win brought it back to 0.
    EXPECT_EQ(Prefs::GetInt(keys::kTotalLose), 0);
    EXPECT_EQ(Prefs::GetInt(keys::kTotalWin), 1);
    EXPECT_EQ(Prefs::GetInt(keys::kCurrentCompletedEventCount), 1);
    EXPECT_EQ(Prefs::GetInt(keys::kCup), 5);
    // The best time is the time driven, 12.5 s, not the 47.5 s left on the clock.
    EXPECT_FLOAT_EQ(Prefs::GetFloat(BestTimeKey("TimeTrial", "3", 0)), 12.5f);
    // A second finish of the same run pays nothing more.
    EXPECT_FALSE(run.Win());
    EXPECT_EQ(Cash(), 1500);
}

TEST_F(EventRunTest, OnlyAFasterWinIsTheNewBest) {
    // With no time stored, 20 s is a best; 30 s is slower and leaves it alone; 15 s beats it. The
    // order matters, because the stored time carries over from one pass to the next.
    for (const float elapsed : {20.0f, 30.0f, 15.0f}) {
        Running(TimeTrial(), 1);
        run.Tick(elapsed);
        ASSERT_EQ(run.ReachCheckpoint(), CheckpointOutcome::Won);
        EXPECT_EQ(run.newBest, elapsed != 30.0f) << elapsed;
    }
    EXPECT_FLOAT_EQ(Prefs::GetFloat(BestTimeKey("TimeTrial", "3", 0)), 15.0f);
}

TEST_F(EventRunTest, ATimeOutFailsOnceAndNothingPaysAfterIt) {
    Running(TimeTrial(), 1, 500);
    // 60 - 59.9 leaves about 0.1 s, so the run goes on. The next 0.2 s uses that up and Tick
    // returns true for that one call; the third call finds the run already failed and returns
    // false.
    EXPECT_FALSE(run.Tick(59.9f));
    EXPECT_TRUE(run.Tick(0.2f));
    EXPECT_FALSE(run.Tick(0.2f));
    EXPECT_EQ(run.state, RunState::Failed);
    // The last checkpoint reached after the clock ran out wins nothing.
    EXPECT_EQ(run.ReachCheckpoint(), CheckpointOutcome::Ignored);
    EXPECT_FALSE(run.Win());
    EXPECT_EQ(Cash(), 0);
    EXPECT_EQ(Prefs::GetInt(keys::kTotalLose), 1);
    EXPECT_EQ(Prefs::GetInt(keys::kTotalWin), 0);
    EXPECT_EQ(Prefs::GetInt("TimeTrialLevel3"), 0);
}

TEST_F(EventRunTest, AnExpiredClockIsTestedBeforeTheNextCheckpoint) {
    Running(TimeTrial(), 3);
    // The clock ran out within the frame the car reached the checkpoint, before the clock's own update.
    run.clock = 0.0f;
    // No Tick is called here: ReachCheckpoint looks at the clock itself, fails the run and leaves
    // the checkpoint index where it was.
    EXPECT_EQ(run.ReachCheckpoint(), CheckpointOutcome::Ignored);
    EXPECT_EQ(run.currentCheckpoint, 0);
    EXPECT_EQ(run.state, RunState::Failed);
}

TEST_F(EventRunTest, LapsReturnToTheFirstCheckpointUntilTheLast) {
    Running(TimeTrial(3), 3);
    // Three laps of three checkpoints take nine reaches. The last checkpoint of laps one and two
    // gives LapDone, and the ninth reach gives Won instead.
    const CheckpointOutcome lap[] = {CheckpointOutcome::Next, CheckpointOutcome::Next,
                                     CheckpointOutcome::LapDone};
    for (int l = 0; l < 2; ++l)
        for (const CheckpointOutcome o : lap)
            EXPECT_EQ(run.ReachCheckpoint(), o) << "lap " << l;
    EXPECT_EQ(run.currentCheckpoint, 0);
    // currentLap counts finished laps from 0, so it is 2 while the third lap is being driven.
    EXPECT_EQ(run.currentLap, 2);
    EXPECT_EQ(run.ReachCheckpoint(), CheckpointOutcome::Next);
    EXPECT_EQ(run.ReachCheckpoint(), CheckpointOutcome::Next);
    EXPECT_EQ(run.ReachCheckpoint(), CheckpointOutcome::Won);
}

TEST_F(EventRunTest, OneCheckpointWithoutLapsWinsAtOnce) {
    Running(TimeTrial(0), 1);
    EXPECT_EQ(run.ReachCheckpoint(), CheckpointOutcome::Won);
}

TEST_F(EventRunTest, ACheckpointBeforeGoCountsNothing) {
    Prefs::SetInt(keys::kCash, 1000);
    ASSERT_TRUE(run.Start(TimeTrial(), 0, 1));
    EXPECT_EQ(run.ReachCheckpoint(), CheckpointOutcome::Ignored);
    // Only the stake is gone. Had this single checkpoint counted, the prize would have made it
    // 2000.
    EXPECT_EQ(Cash(), 500);
}

TEST_F(EventRunTest, ExtraTimeCostsADiamondEachAndScalesWithTheLevel) {
    Running(TimeTrial(), 2);
    Prefs::SetInt(keys::kDiamond, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(run.ExtraTime(0), 5.0f);
    // 60 s and three times 5 s. The fourth call finds no diamond, returns 0 and changes neither
    // the clock nor the diamonds.
    EXPECT_FLOAT_EQ(run.clock, 75.0f);
    EXPECT_EQ(Prefs::GetInt(keys::kDiamond), 0);
    EXPECT_FLOAT_EQ(run.ExtraTime(0), 0.0f);
    EXPECT_FLOAT_EQ(run.clock, 75.0f);
    EXPECT_EQ(Prefs::GetInt(keys::kDiamond), 0);
    Prefs::SetInt(keys::kDiamond, 1);
    // Each level is worth 5 s, with the level held between 1 and 10: level 0 gives 5, level 4
    // gives 20 and level 12 gives 50, not 60.
    EXPECT_FLOAT_EQ(run.ExtraTime(4), 20.0f);
    Prefs::SetInt(keys::kDiamond, 1);
    EXPECT_FLOAT_EQ(run.ExtraTime(12), 50.0f);
}

TEST_F(EventRunTest, ARetryWithTooLittleCashGoesToTheBetPage) {
    Running(TimeTrial(), 1, 700);
    run.Tick(61.0f);
    ASSERT_EQ(run.state, RunState::Failed);
    // 700 less the first stake leaves 200, too little for another 500. Retry then charges nothing
    // and books no second loss.
    EXPECT_EQ(run.Retry(1), RetryRoute::BetPage);
    EXPECT_EQ(Cash(), 200);
    EXPECT_EQ(Prefs::GetInt(keys::kTotalLose), 1);
}

TEST_F(EventRunTest, LossRetryWinLeavesOneLossAndOneWin) {
    Running(TimeTrial(), 1, 1000);
    run.Tick(61.0f);
    // A retry is a new start: it takes 500 again, books another loss and needs Arm before
    // checkpoints count. The win then takes back one loss of the two, so the failed first try
    // stays on the books.
    ASSERT_EQ(run.Retry(1), RetryRoute::Restarted);
    EXPECT_EQ(Cash(), 0);
    EXPECT_EQ(Prefs::GetInt(keys::kTotalLose), 2);
    run.Arm();
    ASSERT_EQ(run.ReachCheckpoint(), CheckpointOutcome::Won);
    EXPECT_EQ(Prefs::GetInt(keys::kTotalLose), 1);
    EXPECT_EQ(Prefs::GetInt(keys::kTotalWin), 1);
    EXPECT_EQ(Cash(), 1500);
}

TEST_F(EventRunTest, TheLeagueMovesWithTheCupsOfWins) {
    Prefs::SetInt(keys::kCup, 0);
    EXPECT_EQ(CheckForNextLeague(), -1);
    Running(TimeTrial(), 1);
    ASSERT_EQ(run.ReachCheckpoint(), CheckpointOutcome::Won);
    const int level = CheckForNextLeague();
    // The win's 5 cups are enough to leave the starting league. The call returns the new level and
    // stores it, so asking again without new cups gives -1.
    EXPECT_GT(level, 0);
    EXPECT_EQ(Prefs::GetInt(keys::kCurrentEventLevel), level);
    EXPECT_EQ(CheckForNextLeague(), -1);
    // A stored level above what the cups would give is kept; the league is not lowered.
    Prefs::SetInt(keys::kCurrentEventLevel, 10);
    Prefs::SetInt(keys::kCup, 0);
    EXPECT_EQ(CheckForNextLeague(), -1);
    EXPECT_EQ(Prefs::GetInt(keys::kCurrentEventLevel), 10);
}

TEST(EventTexts, ClockAndLevels) {
    struct Case {
        float t;
        const char* text;
    };
    // The parts are minutes, seconds and hundredths, cut off and not rounded: 83.456 s is 1 min,
    // 23 s and 45 hundredths, and 59.999 s stays at 99 instead of turning into a minute. A
    // negative time reads as zero.
    for (const Case c : {Case{83.456f, "01:23:45"}, Case{59.999f, "00:59:99"}, Case{0.004f, "00:00:00"},
                         Case{-2.0f, "00:00:00"}, Case{600.0f, "10:00:00"}})
        EXPECT_EQ(ClockText(c.t), c.text) << c.t;
    EXPECT_EQ(EventLevelNoZero(0), 1);
    EXPECT_EQ(EventLevelNoZero(11), 10);
    EXPECT_EQ(EventLevelNoZero(4), 4);
    EXPECT_EQ(OfferTitle("DriftExtreme"), "DRIFT-X");
    EXPECT_EQ(OfferTitle("SpeedCamera"), "");
    EXPECT_EQ(CoursePath("TimeTrial", "3", 2), "Events/2/TimeTrials/3_TimeTrial");
    // A type without a course folder gives an empty path, just as an unknown offer gives an empty
    // title.
    EXPECT_EQ(CoursePath("Rally", "3", 2), "");
    EXPECT_EQ(LevelKey("TimeTrial", "3"), "TimeTrialLevel3");
    EXPECT_EQ(PlainNumber(5.0f), "5");
    EXPECT_EQ(PlainNumber(7.5f), "7.5");
}

}  // namespace
}  // namespace dg
