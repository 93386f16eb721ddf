// A starter whose course is missing (content out of step with the world) is offered, but accepting it
// charges nothing, counts no start and leaves the events in free roam.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/core/ProfileKeys.h"
#include "game/events/ChallengeEvents.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

TEST(MissingCourse, AcceptingItChargesNothing) {
    struct Case {
        const char* type;
        int stage;
    };
    // A stage past the generated ones, for every staked kind.
    for (const Case c :
         {Case{"TimeTrial", 7}, Case{"Parkour", 7}, Case{"StreetShow", 7}, Case{"DriftExtreme", 7}}) {
        test::TestEngine engine;
        GameObject* ui = GameObject::Create("EventUi");
        auto* events = ui->AddComponent<ChallengeEvents>();
        engine.Frames(1);
        Prefs::SetInt(keys::kCash, 5000);
        EventValues v;
        v.eventType = c.type;
        v.eventNo = "0";
        v.loseCash = 600;
        v.winCash = 2000;
        events->Offer(v, c.stage, nullptr);
        ASSERT_EQ(events->run.state, RunState::Offer) << c.type;
        events->ActivateAcceptBetParent();
        ASSERT_EQ(events->run.state, RunState::Bet) << c.type;
        events->StartEvent();
        engine.Frames(2);
        EXPECT_EQ(events->run.state, RunState::FreeRoam) << c.type;
        EXPECT_EQ(Prefs::GetInt(keys::kCash), 5000) << c.type;
        EXPECT_EQ(Prefs::GetInt(keys::kTotalLose), 0) << c.type;
        EXPECT_FALSE(events->viewBlurred) << c.type;
    }
}

}  // namespace
}  // namespace dg
