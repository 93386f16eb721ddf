/*
 * Drives coroutines on a component through simulated time and checks when each one resumes, stops
 * or fails. The routines of Host append a line as they get past a wait, and the tests start them,
 * advance the engine by seconds or frames, and read progress and order from that log. Stopping is
 * covered by handle, by deactivation, by destruction and through a parent, and a throwing routine
 * or repeating call must not break the engine's frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

struct Host : Component {
    std::vector<std::string> log;

    Routine Game() {
        log.push_back("start");
        co_await WaitForSeconds{1.0f};
        log.push_back("game 1s");
    }
    Routine Real() {
        co_await WaitForSecondsRealtime{0.3f};
        log.push_back("real 0.3s");
    }
    Routine Frames() {
        co_await NextFrame{};
        log.push_back("frame 1");
        co_await NextFrame{};
        log.push_back("frame 2");
    }
    Routine Child() {
        co_await WaitForSeconds{0.5f};
        log.push_back("child done");
    }
    Routine Parent() {
        co_await Child();
        log.push_back("parent after child");
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }
    // The lambda copies the pointer and not the bool, so the flag has to outlive the routine and a
    // later change to it is seen.
    Routine Until(const bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        log.push_back("until");
    }
    Routine Fixed() {
        co_await WaitForFixedUpdate{};
        log.push_back("fixed");
    }
};

struct RoutineTest : ::testing::Test {
    test::TestEngine t;
    // Declared after t because members are initialised in order: the engine has to exist before an
    // object is created.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    bool Has(const std::string& s) const {
        return std::find(host->log.begin(), host->log.end(), s) != host->log.end();
    }
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenWaitsGameTime) {
    host->StartRoutine(host->Game());
    EXPECT_EQ(host->log, std::vector<std::string>{"start"});
    // The wait is 1 s, so 0.9 s is short of it and 1.1 s is past it; the margins keep frame
    // rounding out of the result.
    t.Seconds(0.9f);
    EXPECT_FALSE(Has("game 1s"));
    t.Seconds(0.2f);
    EXPECT_TRUE(Has("game 1s"));
}

TEST_F(RoutineTest, GameTimeWaitsStallWhileTimeScaleIsZeroRealTimeWaitsDoNot) {
    Time::SetTimeScale(0.0f);
    host->StartRoutine(host->Game());
    host->StartRoutine(host->Real());
    t.Seconds(2.0f);
    EXPECT_FALSE(Has("game 1s"));
    EXPECT_TRUE(Has("real 0.3s"));
    Time::SetTimeScale(1.0f);
    // None of the 2 s at scale zero counted towards the wait, so the full second still has to
    // pass.
    t.Seconds(1.1f);
    EXPECT_TRUE(Has("game 1s"));
}

TEST_F(RoutineTest, NextFrameWaitsOneFrameEach) {
    host->StartRoutine(host->Frames());
    t.Frames(1);
    // The whole log is compared, so a routine that ran through both waits in one frame would fail
    // here.
    EXPECT_EQ(host->log, std::vector<std::string>{"frame 1"});
    t.Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"frame 1", "frame 2"}));
}

TEST_F(RoutineTest, StoppedRoutineNeverResumes) {
    RoutineHandle h = host->StartRoutine(host->Game());
    EXPECT_TRUE(Routines::IsRunning(h));
    host->StopRoutine(h);
    EXPECT_FALSE(Routines::IsRunning(h));
    t.Seconds(2.0f);
    EXPECT_FALSE(Has("game 1s"));
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheObjectStopsItsRoutines) {
    RoutineHandle a = host->StartRoutine(host->Game());
    host->gameObject().SetActive(false);
    EXPECT_FALSE(Routines::IsRunning(a));
    host->gameObject().SetActive(true);
    // Long enough for the 1 s wait to have ended, had the routine survived being switched off.
    t.Seconds(2.0f);
    EXPECT_FALSE(Has("game 1s")) << "reactivation does not restart a stopped routine";

    RoutineHandle b = host->StartRoutine(host->Real());
    GameObject::Destroy(&host->gameObject());
    // The handle is checked after a full frame, by which time the destruction has taken effect.
    t.Frames(1);
    EXPECT_FALSE(Routines::IsRunning(b));
    t.Seconds(1.0f);  // must not resume into a freed component
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
    host->gameObject().SetActive(false);
    // Calling Game() only makes the Routine; its body runs when started. The refused start gives a
    // handle that tests false, and not even "start" is logged.
    EXPECT_FALSE(host->StartRoutine(host->Game()));
    EXPECT_TRUE(host->log.empty());
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesAfterIt) {
    host->StartRoutine(host->Parent());
    t.Seconds(0.4f);
    EXPECT_TRUE(host->log.empty());
    // At 0.4 s the child's 0.5 s wait is still running. At 0.6 s it is over, and the parent has
    // gone on without needing a further call.
    t.Seconds(0.2f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"child done", "parent after child"}));
}

TEST_F(RoutineTest, StoppingTheParentStopsTheChild) {
    RoutineHandle h = host->StartRoutine(host->Parent());
    host->StopRoutine(h);
    t.Seconds(1.0f);
    EXPECT_TRUE(host->log.empty());
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnds) {
    LogCapture log;
    RoutineHandle h = host->StartRoutine(host->Throws());
    // The throw follows a NextFrame wait, so it happens while the engine runs a frame and has to
    // be caught there, or it would leave this call.
    t.Frames(2);
    EXPECT_FALSE(Routines::IsRunning(h));
    EXPECT_TRUE(log.Contains("routine failed"));
}

TEST_F(RoutineTest, WaitUntilAndFixedUpdate) {
    bool flag = false;
    host->StartRoutine(host->Until(&flag));
    host->StartRoutine(host->Fixed());
    t.Frames(3);
    EXPECT_FALSE(Has("until"));
    EXPECT_TRUE(Has("fixed"));
    flag = true;
    t.Frames(1);
    EXPECT_TRUE(Has("until"));
}

TEST_F(RoutineTest, RepeatingCallKeepsItsSchedule) {
    int calls = 0;
    host->InvokeRepeating(
        [&] {
            // Counted before the throw, so the failing second call is included in the total.
            ++calls;
            if (calls == 2) throw std::runtime_error("one bad call");
        },
        1.0f, 1.0f);
    LogCapture log;
    t.Seconds(0.95f);
    EXPECT_EQ(calls, 0);
    // Time now stands at 5.05 s, and the calls were due at 1, 2, 3, 4 and 5 s.
    t.Seconds(4.1f);
    EXPECT_EQ(calls, 5) << "a throwing call does not end the schedule";
}

}  // namespace
}  // namespace dg
