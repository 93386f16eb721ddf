/*
 * Checks the scoring rules of the point events by themselves, with no engine running. Times and
 * positions are passed in as plain numbers, so every limit can be hit exactly. The tally and the
 * drift timer are told the time through Tick, which returns true on the one call that ends their
 * window; the wrong way watch is given a position for each frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/events/PointRules.h"

namespace dg {
namespace {

TEST(PointRulesTest, ARequirementOfZeroIsMetAtOnceAndFillsTheBar) {
    struct Case {
        float points;
        int required;
        bool met;
        float bar;
    };
    // The bar is points over requirement, held between 0 and 1: 990 of 1000 gives 0.99, 1500 still
    // 1 and -20 of 300 gives 0. A requirement of 0 counts as met and full even with negative
    // points.
    for (const Case c :
         {Case{0.0f, 0, true, 1.0f}, Case{-20.0f, 0, true, 1.0f}, Case{990.0f, 1000, false, 0.99f},
          Case{1000.0f, 1000, true, 1.0f}, Case{1500.0f, 1000, true, 1.0f}, Case{-20.0f, 300, false, 0.0f}}) {
        EXPECT_EQ(RequirementMet(c.points, c.required), c.met) << c.points << " of " << c.required;
        EXPECT_FLOAT_EQ(RequirementBar(c.points, c.required), c.bar) << c.points << " of " << c.required;
    }
}

TEST(PointRulesTest, HitsWithinTwoSecondsAddUpInOnePopup) {
    struct Hit {
        int delta;
        float at;
        const char* text;
    };
    SmashTally t;
    t.Reset(300);
    // Each hit starts the two seconds anew. The one at 3.0 is 3 s after the first but 1.5 s after
    // the second, so it joins the same sum: 50 + 50 - 30 = 70.
    for (const Hit h :
         {Hit{50, 0.0f, "Smash:  +50"}, Hit{50, 1.5f, "Smash:  +100"}, Hit{-30, 3.0f, "Smash:  +70"}}) {
        EXPECT_FALSE(t.Tick(h.at));
        t.Hit(h.delta, h.at);
        EXPECT_EQ(SmashText(t.tempSmashPoints), h.text);
    }
    EXPECT_EQ(t.smashPoints, 70);
    EXPECT_FALSE(t.Tick(4.99f));
    EXPECT_TRUE(t.popupOpen());
    // The last hit was at 3.0, so the popup closes at 5.0 and not at 4.99. Closing clears the
    // popup's sum but not the total of 70, which the next -20 brings to 50.
    EXPECT_TRUE(t.Tick(5.0f));
    EXPECT_FALSE(t.popupOpen());
    EXPECT_EQ(t.tempSmashPoints, 0);
    // A new burst starts from nothing; the total goes on.
    t.Hit(-20, 9.0f);
    EXPECT_EQ(SmashText(t.tempSmashPoints), "Smash:  -20");
    EXPECT_EQ(t.smashPoints, 50);
}

TEST(PointRulesTest, APenaltyFirstLeavesThePointsBelowZeroAndTheBarEmpty) {
    SmashTally t;
    t.Reset(300);
    t.Hit(-20, 0.0f);
    EXPECT_EQ(t.smashPoints, -20);
    EXPECT_EQ(SmashText(t.tempSmashPoints), "Smash:  -20");
    EXPECT_FLOAT_EQ(t.bar(), 0.0f);
    EXPECT_FALSE(t.met());
    t.Hit(20, 0.5f);
    // A sum of zero is written without a plus sign.
    EXPECT_EQ(SmashText(t.tempSmashPoints), "Smash:  0");
    t.Reset(0);
    EXPECT_TRUE(t.met());
}

TEST(PointRulesTest, TheWrongWayFollowsTheCarAwayFromAndBackToItsCheckpoint) {
    const Vec3 checkpoint(0.0f, 0.0f, 100.0f);
    struct Step {
        float z;  // the car on the line to the checkpoint
        bool wrongWay;
        WrongWayWatch::Change change;
    };
    // The car comes 5 m closer, then backs away: it may go 12 m from the first place farther than its
    // closest (z = -1) before the sign shows; coming closer than ever before clears it.
    const std::vector<Step> steps = {
        {0.0f, false, WrongWayWatch::Change::None},     {5.0f, false, WrongWayWatch::Change::None},
        {-1.0f, false, WrongWayWatch::Change::None},    {-7.0f, false, WrongWayWatch::Change::None},
        {-11.9f, false, WrongWayWatch::Change::None},   {-13.0f, false, WrongWayWatch::Change::None},
        {-13.5f, true, WrongWayWatch::Change::Started}, {-20.0f, true, WrongWayWatch::Change::None},
        {4.0f, true, WrongWayWatch::Change::None},      {5.5f, false, WrongWayWatch::Change::Cleared},
        {6.0f, false, WrongWayWatch::Change::None},
    };
    WrongWayWatch w;
    for (const Step& s : steps) {
        EXPECT_EQ(w.Frame(Vec3(0.0f, 0.0f, s.z), checkpoint), s.change) << "at " << s.z;
        EXPECT_EQ(w.wrongWay, s.wrongWay) << "at " << s.z;
    }
    // A checkpoint reached starts the watch again from afar.
    w.Frame(Vec3(0.0f, 0.0f, -30.0f), checkpoint);
    w.Reset();
    EXPECT_FALSE(w.wrongWay);
    EXPECT_EQ(w.Frame(Vec3(0.0f, 0.0f, -30.0f), checkpoint), WrongWayWatch::Change::None);
    // After Reset the first frame sets the closest distance afresh: from -30 to 100 is 130 m.
    EXPECT_FLOAT_EQ(w.closestDistance, 130.0f);
}

TEST(PointRulesTest, ADoubleDriftCountsTwiceForTenSeconds) {
    DoubleDriftTimer d;
    EXPECT_FLOAT_EQ(d.multiplier(), 1.0f);
    d.Start(2.0f);
    struct Case {
        float at;
        bool endsNow;
        float multiplier;
        float bar;
    };
    // Started at 2, it ends at 12. The bar is the share of the ten seconds left: at 7 it is 5 / 10
    // = 0.5. Tick reports the end once, at 12, and by 13 it is false again.
    for (const Case c :
         {Case{2.0f, false, 2.0f, 1.0f}, Case{7.0f, false, 2.0f, 0.5f}, Case{11.99f, false, 2.0f, 0.001f},
          Case{12.0f, true, 1.0f, 0.0f}, Case{13.0f, false, 1.0f, 0.0f}}) {
        EXPECT_EQ(d.Tick(c.at), c.endsNow) << "at " << c.at;
        EXPECT_FLOAT_EQ(d.multiplier(), c.multiplier) << "at " << c.at;
        // Compared with a tolerance, because 12 - 11.99 in floats is not exactly 0.01.
        EXPECT_NEAR(d.bar(c.at), c.bar, 1e-3f) << "at " << c.at;
    }
}

}  // namespace
}  // namespace dg
