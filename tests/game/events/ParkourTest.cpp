// The parkour's rules (falls, the return point) and its generated courses, loaded as a run loads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/core/ProfileKeys.h"
#include "game/events/EventProperties.h"
#include "game/events/EventRun.h"
#include "game/events/Parkour.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

// Time is left unset, as the parkour is not run against the clock. The stake of 600 and the prize
// of 2000 give the cash checked at the end of a won run.
EventValues ParkourValues() {
    EventValues v;
    v.eventType = "Parkour";
    v.eventNo = "1";
    v.winCash = 2000;
    v.loseCash = 600;
    return v;
}

// EventRun keeps the money and the checkpoints, ParkourRun the falls and the return point.
// ParkourRun is handed the run on each call and counts only while that run is under way.
class ParkourRunTest : public ::testing::Test {
  protected:
    test::TestEngine engine;
    EventRun run;
    ParkourRun parkour;
};

TEST_F(ParkourRunTest, AFallCountsOnceUntilTheCarIsBackOnTheCourse) {
    // Each step: what happens, then the falls counted and whether the car is down.
    enum class Step { Fall, Return, Checkpoint };
    struct Case {
        Step step;
        int falls;
        bool fallen;
    };
    Prefs::SetInt(keys::kCash, 1000);
    ASSERT_TRUE(run.Start(ParkourValues(), 0, 4));
    // Before "GO!" nothing falls.
    EXPECT_FALSE(parkour.Fall(run));
    run.Arm();
    parkour.Begin();
    // A second fall while the car is still down adds nothing. Either a return or a checkpoint puts
    // the car back up, so the next fall counts: 1, 1, then 2 after the return and 3 after the
    // checkpoint.
    const Case steps[] = {
        {Step::Fall, 1, true}, {Step::Fall, 1, true},        {Step::Return, 1, false},
        {Step::Fall, 2, true}, {Step::Checkpoint, 2, false}, {Step::Fall, 3, true},
    };
    int n = 0;
    for (const Case& c : steps) {
        switch (c.step) {
            case Step::Fall:
                parkour.Fall(run);
                break;
            case Step::Return:
                parkour.Returned();
                break;
            case Step::Checkpoint:
                // Called before ReachCheckpoint, as in a real run of the rules. One of four
                // checkpoints does not end the run, so the fall after it still counts.
                parkour.Reached(run);
                run.ReachCheckpoint();
                break;
        }
        EXPECT_EQ(parkour.falls, c.falls) << "step " << n;
        EXPECT_EQ(parkour.fallen, c.fallen) << "step " << n;
        ++n;
    }
}

TEST_F(ParkourRunTest, TheReturnPointIsTheLastCheckpointReachedAndNeverMovesAfterTheRun) {
    Prefs::SetInt(keys::kCash, 1000);
    ASSERT_TRUE(run.Start(ParkourValues(), 0, 3));
    run.Arm();
    parkour.Begin();
    EXPECT_EQ(parkour.lastCheckpoint, -1) << "before any checkpoint the car returns to the starter";
    // Reached comes first, while the run still stands at the checkpoint being touched. The return
    // point therefore becomes 0 and then 1, not the checkpoint the run moves on to.
    for (int expected : {0, 1}) {
        parkour.Reached(run);
        EXPECT_EQ(run.ReachCheckpoint(), CheckpointOutcome::Next);
        EXPECT_EQ(parkour.lastCheckpoint, expected);
    }
    parkour.Reached(run);
    EXPECT_EQ(run.ReachCheckpoint(), CheckpointOutcome::Won);
    EXPECT_EQ(parkour.lastCheckpoint, 2);
    // Nothing fails a parkour, however long it runs, and once won nothing counts any more.
    EXPECT_FALSE(run.Tick(100000.0f));
    run.Cancel();
    // The run is over, so this late checkpoint must leave the return point at 2.
    parkour.Reached(run);
    EXPECT_FALSE(parkour.Fall(run));
    EXPECT_EQ(parkour.lastCheckpoint, 2);
    // 1000 - 600 + 2000. The calls made after the win neither pay again nor charge.
    EXPECT_EQ(Prefs::GetInt(keys::kCash), 2400);
}

// Every slot and stage: the course loads, its stakes and rewards rise with the stage, every checkpoint
// stands on one of its pieces, and neither the start nor the finish lies in a fall volume.
TEST(ParkourCourses, EveryCheckpointStandsOnTheCourseAndTheStakesRise) {
    test::TestEngine engine;
    for (int slot = 0; slot < 5; ++slot) {
        // The stage 0 starter is instantiated just to learn where the slot stands. Its position is
        // copied before it is destroyed and is used for all three stages.
        auto starter = Resources::Load<Prefab>(StarterPath("Parkour", std::to_string(slot), 0));
        ASSERT_NE(starter, nullptr) << slot;
        GameObject* start = Resources::Instantiate(*starter);
        ASSERT_NE(start, nullptr);
        const Vec3 startAt = start->transform().position();
        GameObject::Destroy(start);
        // Set back for each slot, so stakes and rewards are compared between the stages of one
        // slot. Starting at -1 lets stage 0 pass with any value from 0 up.
        int lose = -1, win = -1, cups = -1;
        for (int stage = 0; stage < 3; ++stage) {
            const std::string path = CoursePath("Parkour", std::to_string(slot), stage);
            auto prefab = Resources::Load<Prefab>(path);
            ASSERT_NE(prefab, nullptr) << path;
            // Read from the prefab itself, before an instance of the course exists.
            auto props = prefab->ReadRootComponent<EventProperties>();
            ASSERT_NE(props, nullptr) << path;
            EXPECT_EQ(props->eventType, "Parkour") << path;
            EXPECT_EQ(props->eventNo, std::to_string(slot)) << path;
            EXPECT_GT(props->loseCash, lose) << path;
            EXPECT_GT(props->winCash, win) << path;
            EXPECT_GT(props->cupReward, cups) << path;
            EXPECT_GT(props->winCash, props->loseCash) << path;
            lose = props->loseCash;
            win = props->winCash;
            cups = props->cupReward;
            EXPECT_NE(Resources::Load<Prefab>(StarterPath("Parkour", std::to_string(slot), stage)), nullptr)
                << "stage " << stage << " of slot " << slot << " has no starter";

            GameObject* course = Resources::Instantiate(*prefab);
            ASSERT_NE(course, nullptr);
            // The course gets one frame before its keeper is asked for checkpoints and rays are
            // cast at its pieces.
            engine.Frames(1);
            const CheckPointKeeper* keeper = course->GetComponent<CheckPointKeeper>();
            ASSERT_NE(keeper, nullptr) << path;
            ASSERT_GE(keeper->count(), 3) << path;
            for (int i = 0; i < keeper->count(); ++i) {
                const Vec3 at = keeper->checkpoint(i)->position();
                RaycastHit hit;
                // The ray starts 1 m above the checkpoint and is 1.3 m long, so a surface more
                // than 0.3 m below the checkpoint is not found. It must hit something, or the
                // normal read next would mean nothing.
                ASSERT_TRUE(Physics::Raycast(at + Vec3(0, 1.0f, 0), Vec3(0, -1, 0), 1.3f, hit))
                    << path << " checkpoint " << i << " stands on nothing";
                // A normal with y above 0.95 leans less than about 18 degrees from upright.
                EXPECT_GT(hit.normal.y, 0.95f) << path << " checkpoint " << i << " stands on a slope";
            }
            const Vec3 finish = keeper->checkpoint(keeper->count() - 1)->position();
            EXPECT_LT(finish.y, 0.5f) << path << " finishes up in the air";
            for (const Vec3& at : {startAt, finish}) {
                std::vector<Collider*> touching;
                // The sphere has a radius of 2 m and its centre 0.4 m up, so it reaches from 1.6 m
                // below the point to 2.4 m above it, and 2 m to the sides at centre height.
                // Touching ordinary colliders is fine; only one that carries a fall marker fails
                // the test.
                Physics::OverlapSphere(at + Vec3(0, 0.4f, 0), 2.0f, touching);
                for (const Collider* c : touching)
                    EXPECT_EQ(c->gameObject().GetComponent<ParkourFallMarker>(), nullptr)
                        << path << ": a fall volume reaches the ground at " << at.x << ", " << at.z;
            }
            // The course is removed and a frame passes before the next stage loads. Otherwise
            // pieces of this stage could hold up a checkpoint of the next one and hide that it
            // stands on nothing.
            GameObject::Destroy(course);
            engine.Frames(1);
        }
    }
}

}  // namespace
}  // namespace dg
