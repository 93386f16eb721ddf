/*
 * Checks the scoring rules first as plain functions, then the drift and jump scorer as it runs
 * over time. The function tests feed boundary values into the tier tables, the rounding and
 * formatting helpers and the settings formulas. The scorer tests go through Track, which moves a
 * pretend car along x at 60 frames a second, hands each frame to Frame() and adds up the cash it
 * returns. Take-offs, crashes and bonus areas are reported by direct calls between runs, so their
 * order relative to Run() decides the outcome.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/play/DriftJumpScoring.h"
#include "game/play/PlaySettings.h"
#include "game/play/ScoreRules.h"

namespace dg {
namespace {

// The limit itself belongs to the lower side: 10 m exactly keeps the earlier text and starts no
// bonus, while 10.01 m gives GOOD JUMP! and starts one.
TEST(ScoreTiers, JumpTiersLastMatchingRowWinsAndTenMetresKeepsTheText) {
    struct Case {
        float metres;
        const char* text;  // nullptr: the text stays as it was
        bool bonus;
    };
    const Case cases[] = {{4, "JUMP", false},
                          {10.0f, nullptr, false},
                          {10.01f, "GOOD JUMP!", true},
                          {21, "AWESOME JUMP!", true},
                          {51, "AMAZING JUMP!", true},
                          {101, "INSANE JUMP!", true},
                          {201, "OUTRAGEOUS JUMP!", true},
                          {501, "YOU ARE FLYING!", true}};
    for (const Case& c : cases) {
        const score::Tier t = score::JumpTier(c.metres);
        EXPECT_EQ(t.changes, c.text != nullptr) << c.metres;
        if (c.text) {
            EXPECT_EQ(std::string(t.text), c.text) << c.metres;
        }
        EXPECT_EQ(t.startsBonus, c.bonus) << c.metres;
    }
}

// At 5 m and at 20 m the table names no text, so a drift keeps what it already shows until it is
// past 20 m.
TEST(ScoreTiers, DriftTiersAndTheGapsBetweenThem) {
    struct Case {
        float metres;
        const char* text;
    };
    const Case cases[] = {{4.9f, "DRIFT"},
                          {5, nullptr},
                          {20, nullptr},
                          {20.5f, "GOOD DRIFT!"},
                          {150, "AMAZING DRIFT!"},
                          {300, "INSANE DRIFT!"},
                          {600, "OUTRAGEOUS DRIFT!"},
                          {1001, "WOW!!!"}};
    for (const Case& c : cases) {
        const score::Tier t = score::DriftTier(c.metres);
        EXPECT_EQ(t.changes, c.text != nullptr) << c.metres;
        if (c.text) {
            EXPECT_EQ(std::string(t.text), c.text) << c.metres;
        }
    }
}

// Rounding halves up would turn 2.5 into 3; here it gives 2, while 3.5 gives 4. A 12 m jump pays
// 36, three cash a metre.
TEST(ScoreRules, RoundingHalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(score::RoundHalfEven(2.5f), 2);
    EXPECT_EQ(score::RoundHalfEven(3.5f), 4);
    EXPECT_EQ(score::RoundHalfEven(-2.5f), -2);
    EXPECT_EQ(score::JumpBonusCash(12.0f), 36);
    char buf[32];
    score::FormatMetres(1234567.4f, buf, sizeof buf);
    EXPECT_STREQ(buf, "1,234,567 m");
    score::FormatMoney(-1000, buf, sizeof buf);
    EXPECT_STREQ(buf, "-1,000");
    score::FormatDistance(1234.567f, buf, sizeof buf);
    EXPECT_STREQ(buf, "1,234.57");
}

TEST(PlaySettingsFormulas, SlidersMapBothWaysAndABadViewDistanceCountsAsOne) {
    namespace ps = play_settings;
    EXPECT_FLOAT_EQ(ps::SliderFromViewDistance(ps::ViewDistanceFromSlider(0.3f)), 0.3f);
    EXPECT_FLOAT_EQ(ps::ThirdPersonDistance(6.0f, 0.87f), 6.0f);
    EXPECT_FLOAT_EQ(ps::UsableViewDistance(0.0f, false), 1.0f);
    EXPECT_FLOAT_EQ(ps::UsableViewDistance(0.2f, true), 1.0f);
    EXPECT_FLOAT_EQ(ps::UsableViewDistance(1.2f, true), 1.2f);
    // Chains the two formulas: a stored zero is first replaced by 1, so the camera keeps some
    // distance from the car.
    EXPECT_GT(ps::ThirdPersonDistance(6.0f, ps::UsableViewDistance(0.0f, false)), 0.0f);
    EXPECT_FLOAT_EQ(ps::SteeringWheelMaxAngle(0.0f), 300.0f);
    EXPECT_FLOAT_EQ(ps::ArrowSensitivity(0.0f), 2.0f);
    EXPECT_FLOAT_EQ(ps::GuiScale(0.0f), 0.95f);
}

// A car moving along +x at `speed` m/s, frame by frame at 60 frames a second.
class Track {
  public:
    DriftJumpScoring s;
    float t = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    // Sum of what Frame() has returned so far, so a payment made twice or too early shows up here.
    int paid = 0;
    bool grounded = true;
    bool firstGrounded = true;

    // Time and position advance before the frame is scored. At 15 m/s one frame is 0.25 m, which
    // is the resolution of the distances expected below.
    void Run(float seconds, float speed, bool drifting) {
        // Adding a half picks the nearest whole frame, as plain truncation could lose one when the
        // float product falls just short.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            t += 1.0f / 60.0f;
            x += speed / 60.0f;
            ScoreFrame f;
            f.now = t;
            f.carPosition = Vec3(x, y, 0.0f);
            f.drifting = drifting;
            f.grounded = grounded;
            f.firstTimeGrounded = firstGrounded;
            paid += s.Frame(f);
        }
    }
    // TookOff() marks the start before the car moves. The last line sets the car down without
    // scoring a frame, so the scorer learns of the landing in the next Run().
    void Jump(float metres, float speed) {
        s.TookOff(Vec3(x, y, 0.0f));
        grounded = false;
        Run(metres / speed, speed, false);
        grounded = true;
    }
};

TEST(DriftJumpScoring, ATwelveMetreJumpPaysThirtySixASecondAfterLanding) {
    Track k;
    k.Jump(12.0f, 20.0f);
    EXPECT_EQ(k.s.tierText, "GOOD JUMP!");
    k.Run(0.9f, 20.0f, false);
    EXPECT_EQ(k.paid, 0);
    // The first run ends 0.9 s after the landing and this one carries on to 1.1 s, so the payment
    // has to fall between them. One more frame of flight, 12.33 m, would have paid 37.
    k.Run(0.2f, 20.0f, false);
    EXPECT_EQ(k.paid, 36);
    EXPECT_NEAR(k.s.jumpKM, 0.012f, 1e-4f);
}

TEST(DriftJumpScoring, AShortHopShowsNothingAndPaysNothing) {
    Track k;
    k.Jump(4.0f, 10.0f);
    EXPECT_FALSE(k.s.popupShown);
    k.Run(2.0f, 10.0f, false);
    EXPECT_EQ(k.paid, 0);
}

TEST(DriftJumpScoring, TheFirstFallOntoTheWheelsIsNoJump) {
    Track k;
    k.firstGrounded = false;
    k.grounded = false;
    k.s.TookOff(Vec3(0.0f));
    k.Run(1.0f, 20.0f, false);
    EXPECT_EQ(k.s.jumpScore, 0.0f);
    EXPECT_FALSE(k.s.jumpActivated);
}

TEST(DriftJumpScoring, ADriftPaysOneCashPerMetrePastTwentyASecondAfterItsGrace) {
    Track k;
    k.Run(10.0f, 15.0f, true);  // 150 m
    EXPECT_EQ(k.s.tierText, "AMAZING DRIFT!");
    // Both values are read while the drift is alive, because the score on show goes back to zero
    // when it ends.
    const float metres = k.s.scoreToShow;
    const float start = k.s.bonusStartedScore;
    EXPECT_GT(start, 20.0f);
    EXPECT_LT(start, 20.3f);
    k.Run(0.95f, 15.0f, false);  // within the grace second: still the same drift
    EXPECT_TRUE(k.s.driftActivated);
    k.Run(0.1f, 15.0f, false);
    EXPECT_FALSE(k.s.driftActivated);
    EXPECT_EQ(k.paid, 0);
    k.Run(1.1f, 15.0f, false);
    // The bonus starts on the first frame past 20 m, at about 20.25 m, so roughly 130 of the 150 m
    // are paid, while driftKM counts the whole drift.
    EXPECT_EQ(k.paid, score::RoundHalfEven(metres - start));
    EXPECT_NEAR(k.s.driftKM, metres / 1000.0f, 1e-5f);
}

TEST(DriftJumpScoring, AHalfSecondBreakCarriesOnTheDriftAndALongerOneEndsIt) {
    Track k;
    k.Run(2.0f, 15.0f, true);
    k.Run(0.5f, 15.0f, false);
    k.Run(2.0f, 15.0f, true);
    // The straight run between counts too: the path is measured from the last drifting frame.
    EXPECT_NEAR(k.s.scoreToShow, 67.5f, 0.5f);
    k.Run(1.5f, 15.0f, false);
    EXPECT_FALSE(k.s.driftActivated);
    EXPECT_EQ(k.s.scoreToShow, 0.0f);
}

TEST(DriftJumpScoring, ACrashMidDriftShowsLostAndNeverTakesCash) {
    Track k;
    k.Run(4.0f, 15.0f, true);  // 60 m: a bonus of about 40 runs
    ASSERT_TRUE(k.s.cashBonusActive);
    k.s.CollidedCar(k.t);
    EXPECT_EQ(k.s.tierText, "LOST!");
    EXPECT_TRUE(k.s.popupShown);
    k.Run(1.0f, 15.0f, true);  // a new 15 m drift inside the lost one
    // Three seconds cover both the grace second and the payment delay, so a bonus still pending
    // would have been paid by now.
    k.Run(3.0f, 15.0f, false);
    EXPECT_EQ(k.paid, 0);
    EXPECT_FALSE(k.s.collidedDrifting);
}

TEST(DriftJumpScoring, LostStaysUpForItsSecondWhileTheCarSlidesOn) {
    Track k;
    k.Run(2.0f, 15.0f, true);
    k.s.CollidedCar(k.t);
    k.Run(0.5f, 15.0f, true);
    EXPECT_EQ(k.s.tierText, "LOST!");
    EXPECT_TRUE(k.s.popupShown);
    k.Run(1.0f, 15.0f, true);  // the new drift passes 20 m after the lost second
    EXPECT_EQ(k.s.tierText, "GOOD DRIFT!");
}

TEST(DriftJumpScoring, EachBonusPaysItsOwnAmountEvenWhenTheNextEndsWithinTheSecond) {
    Track k;
    k.Jump(12.0f, 20.0f);  // 36, due a second after landing
    k.Run(0.1f, 20.0f, false);
    // This jump passes 10 m about 0.6 s after the first landing, so its bonus starts while the 36
    // is still waiting to be paid.
    k.Jump(20.5f, 20.0f);  // 61.5 -> 62 (even), due later
    k.Run(0.5f, 20.0f, false);
    EXPECT_EQ(k.paid, 36);
    k.Run(1.0f, 20.0f, false);
    // At 20 m/s, 20.5 m takes 61.5 frames, so the run covers slightly more or less than that; the
    // expected cash therefore comes from the measured length.
    EXPECT_EQ(k.paid, 36 + score::JumpBonusCash(k.s.lastJumpMetres));
}

TEST(DriftJumpScoring, ACarMovedByTheGameEndsTheDriftUnpaid) {
    Track k;
    k.Run(4.0f, 15.0f, true);
    k.s.CarMovedByGame();
    k.Run(3.0f, 15.0f, false);
    EXPECT_EQ(k.paid, 0);
    EXPECT_EQ(k.s.driftKM, 0.0f);
    // No jump is scored until the car has landed again.
    k.s.TookOff(Vec3(k.x, 0, 0));
    k.grounded = false;
    k.Run(1.0f, 20.0f, false);
    EXPECT_FALSE(k.s.jumpActivated);
}

TEST(DriftJumpScoring, DoubleScoreAndABonusAreaPayTheMetresGainedInside) {
    Track k;
    k.Run(1.0f, 15.0f, true);  // 15 m: no bonus of its own yet
    k.s.DoubleScore();
    EXPECT_NEAR(k.s.scoreToShow, 29.5f, 0.1f);  // the first drifting frame adds nothing
    Track a;
    a.Run(0.5f, 10.0f, true);  // 5 m
    a.s.CashBonusAreaEnter();
    a.Run(1.0f, 10.0f, true);  // 10 m inside
    a.s.CashBonusAreaExit(a.t);
    // The drift goes on to about 25 m, past its own 20 m mark, but has not ended, so only the cash
    // for the area is paid.
    a.Run(1.05f, 10.0f, true);
    EXPECT_NEAR(a.paid, 10, 1);
}

TEST(DriftJumpScoring, WhileAirborneDriftingIsNotScored) {
    Track k;
    k.s.TookOff(Vec3(0.0f));
    k.grounded = false;
    k.Run(1.0f, 15.0f, true);
    EXPECT_EQ(k.s.scoreToShow, 0.0f);
    EXPECT_TRUE(k.s.jumpActivated);
}

}  // namespace
}  // namespace dg
