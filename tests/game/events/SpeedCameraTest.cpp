/*
 * Pins the rules for a speed camera event with plain calls, without a scene. Prefs holds the
 * shared state: bought steps are read from it to lower the required speed, and a capture is paid
 * into it. The lowered speed then goes to the same judgement as an unlowered one, while a separate
 * gate decides whether touching the camera counts as a pass.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/core/ProfileKeys.h"
#include "game/events/SpeedCameraRules.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

TEST(SpeedCameraRules, ThePassIsJudgedInKilometresAnHour) {
    struct Case {
        float speed, required;
        SpeedPass pass;
    };
    // The pairs sit on the limits: 80 of 80 captures and 79.99 does not, while 30 is still a slow
    // pass and 29.9 is no pass.
    for (const Case c : {Case{80.0f, 80.0f, SpeedPass::Captured}, Case{79.99f, 80.0f, SpeedPass::TooSlow},
                         Case{30.0f, 80.0f, SpeedPass::TooSlow}, Case{29.9f, 80.0f, SpeedPass::Nothing},
                         Case{200.0f, 80.0f, SpeedPass::Captured}})
        EXPECT_EQ(JudgeSpeed(c.speed, c.required), c.pass) << c.speed << " of " << c.required;
}

TEST(SpeedCameraRules, BoughtStepsLowerTheRequirement) {
    test::TestEngine engine;
    EXPECT_EQ(LowerSpeedKey(0, "3"), "0SpeedCamera3LowerSpeed");
    EXPECT_FLOAT_EQ(LoweredRequirement(120.0f, 0, "3"), 120.0f);
    // Two steps take 120 to 100. The first argument leads the key, so asking with 1 finds no
    // steps.
    Prefs::SetInt("0SpeedCamera3LowerSpeed", 2);
    EXPECT_FLOAT_EQ(LoweredRequirement(120.0f, 0, "3"), 100.0f);
    EXPECT_FLOAT_EQ(LoweredRequirement(120.0f, 1, "3"), 120.0f);
    EXPECT_EQ(JudgeSpeed(100.0f, LoweredRequirement(120.0f, 0, "3")), SpeedPass::Captured);
}

TEST(SpeedCameraRules, ACapturePaysItsCashStageWinAndCups) {
    test::TestEngine engine;
    Prefs::SetInt(keys::kCash, 100);
    EventValues v;
    v.eventType = "SpeedCamera";
    v.eventNo = "4";
    v.winCash = 700;
    v.cashReward = 700;
    v.cupReward = 4;
    PaySpeedCamera(v);
    // Both cash fields hold 700 but one is paid: 100 + 700 = 800.
    EXPECT_EQ(Prefs::GetInt(keys::kCash), 800);
    EXPECT_EQ(Prefs::GetInt("SpeedCameraLevel4"), 1);
    EXPECT_EQ(Prefs::GetInt(keys::kTotalWin), 1);
    EXPECT_EQ(Prefs::GetInt(keys::kCup), 4);
}

TEST(SpeedCameraRules, OnePassPerEntryAndNoneUntilAPlacedCameraIsLeft) {
    PassGate gate;
    EXPECT_TRUE(gate.Enter());
    // The car touches the volume again without leaving it (another collider of the car).
    EXPECT_FALSE(gate.Enter());
    gate.Exit();
    EXPECT_TRUE(gate.Enter());
    // Built with false, the gate starts as if a car were already inside, so Exit must come first.
    PassGate placed{false};
    EXPECT_FALSE(placed.Enter());
    placed.Exit();
    EXPECT_TRUE(placed.Enter());
}

}  // namespace
}  // namespace dg
