#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "GridFixture.h"
#include "engine/traffic/TrafficSim.h"

namespace dg::test {
namespace {

constexpr float kStep = 0.02f;

// Distance between the bumpers of two cars on the same lane (negative when they overlap).
float BumperGap(const TrafficCarState& behind, const TrafficCarState& ahead) {
    return glm::length(ahead.position - behind.position) - 0.5f * (ahead.length + behind.length);
}

TEST(TrafficSim, FollowsItsLaneThroughAJunctionAndTakesTheTurnItChose) {
    // 3 × 3 grid: junction 4 is the middle one at (100, 0, 100).
    auto net = MakeGrid({.columns = 3, .rows = 3});
    const int in = LaneBetween(*net, 3, 4);     // along +x
    const int right = LaneBetween(*net, 4, 1);  // toward -z: a right turn when heading +x
    const int turn = TurnBetween(*net, in, right);
    TrafficSim sim(net, 1);
    sim.Place(0, in, 20.0f, 10.0f, 7);
    sim.SetNextTurn(0, turn);
    bool sawTurn = false;
    float closest = 1e9f;
    Vec3 last = sim.car(0).position;
    float maxJump = 0.0f;
    for (int k = 0; k < 1500 && !(sim.car(0).path == right && !sim.car(0).onTurn && sim.car(0).along > 30.0f);
         ++k) {
        sim.Step(kStep, nullptr, 0);
        const TrafficCarState& c = sim.car(0);
        sawTurn |= c.onTurn && c.path == turn;
        closest = std::min(closest, glm::length(c.position - net->junctions()[4].position));
        maxJump = std::max(maxJump, glm::length(c.position - last));
        last = c.position;
    }
    const TrafficCarState& c = sim.car(0);
    EXPECT_TRUE(sawTurn);
    EXPECT_EQ(c.path, right);
    EXPECT_FALSE(c.onTurn);
    EXPECT_GT(c.along, 30.0f);
    // It now heads -z, having cut the corner on the right, not crossed the junction's middle.
    EXPECT_LT(c.direction.z, -0.99f);
    EXPECT_GT(closest, 2.0f);
    EXPECT_LT(closest, 9.0f);
    // Smooth motion: no step moves it further than its speed allows.
    EXPECT_LT(maxJump, 14.0f * kStep + 0.05f);
}

TEST(TrafficSim, SlowsForATurnAndKeepsTheLaneSpeedOnAStraight) {
    auto net = MakeGrid({.columns = 3, .rows = 3, .speedKmh = 50.0f});
    const int in = LaneBetween(*net, 3, 4);
    const int straight = TurnBetween(*net, in, LaneBetween(*net, 4, 5));
    const int left = TurnBetween(*net, in, LaneBetween(*net, 4, 7));
    float topOnTurn[2] = {0.0f, 0.0f};
    const int turns[2] = {straight, left};
    for (int k = 0; k < 2; ++k) {
        TrafficSim sim(net, 1);
        sim.Place(0, in, 0.0f, 13.0f, 3);
        sim.SetNextTurn(0, turns[k]);
        for (int s = 0; s < 1000; ++s) {
            sim.Step(kStep, nullptr, 0);
            if (sim.car(0).onTurn) topOnTurn[k] = std::max(topOnTurn[k], sim.car(0).speed);
        }
    }
    EXPECT_GT(topOnTurn[0], 12.5f);
    EXPECT_LT(topOnTurn[1], 8.0f);
    EXPECT_GT(topOnTurn[1], 3.0f);
}

TEST(TrafficSim, AQueueBehindAStoppedCarStopsWithoutTouching) {
    auto net = MakeGrid({.columns = 2, .rows = 2, .spacing = 300.0f});
    const int lane = LaneBetween(*net, 0, 1);
    constexpr int kCars = 6;
    TrafficSim sim(net, kCars);
    // The stopped car, then five arriving at speed, 12 m apart.
    sim.Place(0, lane, 200.0f, 0.0f, 1);
    sim.SetHolding(0, true);
    for (int i = 1; i < kCars; ++i)
        sim.Place(i, lane, 100.0f - 12.0f * static_cast<float>(i - 1), 13.9f, 1u + static_cast<uint32_t>(i));
    float smallest = 1e9f;
    for (int s = 0; s < 3000; ++s) {
        sim.Step(kStep, nullptr, 0);
        for (int i = 1; i < kCars; ++i)
            smallest = std::min(smallest, BumperGap(sim.car(i), sim.car(i - 1)));
    }
    EXPECT_GT(smallest, 1.0f);
    for (int i = 1; i < kCars; ++i) {
        EXPECT_LT(sim.car(i).speed, 0.05f) << "car " << i;
        EXPECT_LT(BumperGap(sim.car(i), sim.car(i - 1)), 4.0f) << "car " << i << " stopped far back";
    }
    // Released, the queue drives off again.
    sim.SetHolding(0, false);
    for (int s = 0; s < 500; ++s)
        sim.Step(kStep, nullptr, 0);
    for (int i = 0; i < kCars; ++i)
        EXPECT_GT(sim.car(i).speed, 2.0f) << "car " << i;
}

TEST(TrafficSim, StopsBehindAnObstacleInItsLaneButNotBesideIt) {
    auto net = MakeGrid({.columns = 2, .rows = 2, .spacing = 300.0f});
    const int lane = LaneBetween(*net, 0, 1);  // along +x, right side at z = -1.75
    struct Case {
        float obstacleZ;
        bool stops;
    };
    for (const Case cs : {Case{-1.75f, true}, Case{1.75f, false}}) {
        TrafficSim sim(net, 1);
        sim.Place(0, lane, 0.0f, 13.9f, 1);
        RoadObstacle player;
        player.position = Vec3(150.0f, 0.0f, cs.obstacleZ);
        float smallest = 1e9f;
        for (int s = 0; s < 1500; ++s) {
            sim.Step(kStep, &player, 1);
            smallest = std::min(smallest, glm::length(player.position - sim.car(0).position) - 2.25f - 2.3f);
            if (!cs.stops) break;
        }
        if (cs.stops) {
            EXPECT_LT(sim.car(0).speed, 0.05f);
            EXPECT_GT(smallest, 1.0f);
            EXPECT_TRUE(sim.car(0).queuedBehindObstacle);
        } else {
            for (int s = 0; s < 1500; ++s)
                sim.Step(kStep, &player, 1);
            EXPECT_GT(sim.car(0).position.x, 160.0f) << "the car in the other lane is not in the way";
        }
    }
}

struct Meeting {
    const char* name;
    int fromA, fromB;  // the junctions the two cars come from, toward the middle one (4)
    int toA, toB;      // where they turn to
};

class TrafficSimJunction : public ::testing::TestWithParam<Meeting> {};

// Two cars arriving together at the middle junction of a 3 × 3 grid: never both inside, both through in the
// end.
TEST_P(TrafficSimJunction, TwoCarsMeetingNeverBothEnter) {
    const Meeting m = GetParam();
    auto net = MakeGrid({.columns = 3, .rows = 3});
    TrafficSim sim(net, 2);
    const int laneA = LaneBetween(*net, m.fromA, 4), laneB = LaneBetween(*net, m.fromB, 4);
    const float along = net->lane(laneA).path.length() - 40.0f;
    sim.Place(0, laneA, along, 10.0f, 1);
    sim.Place(1, laneB, along, 10.0f, 2);
    sim.SetNextTurn(0, TurnBetween(*net, laneA, LaneBetween(*net, 4, m.toA)));
    sim.SetNextTurn(1, TurnBetween(*net, laneB, LaneBetween(*net, 4, m.toB)));
    int bothInside = 0;
    bool through[2] = {false, false};
    int firstIn = -1;
    for (int s = 0; s < 3000; ++s) {
        sim.Step(kStep, nullptr, 0);
        auto inMiddle = [&](const TrafficCarState& c) { return c.onTurn && net->turn(c.path).junction == 4; };
        const bool in0 = inMiddle(sim.car(0)), in1 = inMiddle(sim.car(1));
        if (in0 && in1) ++bothInside;
        if (firstIn < 0 && (in0 || in1)) firstIn = in0 ? 0 : 1;
        for (int i = 0; i < 2; ++i)
            through[i] |= !sim.car(i).onTurn && net->lane(sim.car(i).path).from == 4;
        // Nor do their bodies meet.
        EXPECT_GT(glm::length(sim.car(0).position - sim.car(1).position), 2.0f) << "step " << s;
    }
    EXPECT_EQ(bothInside, 0);
    EXPECT_TRUE(through[0]);
    EXPECT_TRUE(through[1]);
    // Streets along x (from 3 or 5) have the right of way over streets along z (from 1 or 7).
    const bool aPriority = m.fromA == 3 || m.fromA == 5, bPriority = m.fromB == 3 || m.fromB == 5;
    if (aPriority != bPriority) {
        EXPECT_EQ(firstIn, aPriority ? 0 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TrafficSimJunction,
                         ::testing::Values(Meeting{"PriorityAgainstGiveWay", 3, 1, 5, 7},
                                           Meeting{"GiveWayAgainstPriority", 7, 5, 1, 3},
                                           Meeting{"StraightAgainstOpposingLeftTurn", 3, 5, 5, 1},
                                           Meeting{"BothGiveWay", 1, 7, 3, 5}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TrafficSim, ABusyGridKeepsMovingWithoutOverlaps) {
    auto net = MakeGrid({.columns = 4, .rows = 4, .spacing = 80.0f});
    constexpr int kCars = 40;
    TrafficSim sim(net, kCars);
    for (int i = 0; i < kCars; ++i) {
        const int lane = (i * 7) % static_cast<int>(net->lanes().size());
        sim.Place(i, lane, 5.0f + 25.0f * static_cast<float>(i % 2), 8.0f, 11u + static_cast<uint32_t>(i));
    }
    int overlaps = 0, longestWait = 0;
    float maxWait = 0.0f;
    for (int s = 0; s < 15000; ++s) {  // five minutes
        sim.Step(kStep, nullptr, 0);
        if (s % 10 != 0) continue;
        for (int i = 0; i < kCars; ++i) {
            maxWait = std::max(maxWait, sim.car(i).waitingFor);
            for (int k = i + 1; k < kCars; ++k)
                if (glm::length(sim.car(i).position - sim.car(k).position) < 3.0f) ++overlaps;
        }
    }
    longestWait = static_cast<int>(maxWait);
    EXPECT_EQ(overlaps, 0);
    EXPECT_LT(longestWait, 30) << "a car waited " << maxWait << " s";
}

}  // namespace
}  // namespace dg::test

namespace dg::test {
namespace {

// A queue on a street that gives way, against streams on the street with the right of way dense enough that
// no gap ever opens: the queue still gets through, car after car, none of them standing half a minute.
TEST(TrafficSim, AGiveWayQueueFacingAnEndlessPriorityStreamAllGetsThrough) {
    auto net = MakeGrid({.columns = 3, .rows = 3, .spacing = 120.0f});
    const int east = LaneBetween(*net, 3, 4), west = LaneBetween(*net, 5, 4);
    const int eastOut = LaneBetween(*net, 4, 5), westOut = LaneBetween(*net, 4, 3);
    const int north = LaneBetween(*net, 1, 4), northOut = LaneBetween(*net, 4, 7);
    ASSERT_TRUE(net->lane(north).giveWay);
    ASSERT_FALSE(net->lane(east).giveWay);
    constexpr int kQueue = 5, kCars = 40;
    TrafficSim sim(net, kCars);
    const float end = net->lane(north).path.length();
    for (int q = 0; q < kQueue; ++q) {
        sim.Place(q, north, end - 6.0f - 7.5f * static_cast<float>(q), 0.0f, 5u + static_cast<uint32_t>(q));
        sim.SetNextTurn(q, TurnBetween(*net, north, northOut));
    }
    // The streams: a new car every 18 m on each priority lane, going straight on; gone once well past.
    auto feed = [&](int lane, int out) {
        for (int i = kQueue; i < kCars; ++i) {
            const TrafficCarState& c = sim.car(i);
            if (c.active && !c.onTurn && c.path == lane && c.along < 18.0f) return;
        }
        for (int i = kQueue; i < kCars; ++i)
            if (!sim.car(i).active) {
                sim.Place(i, lane, 0.0f, 12.0f, 100u + static_cast<uint32_t>(i));
                sim.SetNextTurn(i, TurnBetween(*net, lane, out));
                return;
            }
    };
    float longestStand = 0.0f;
    int streamCarsThrough = 0;
    bool crossed[kQueue] = {};
    for (int s = 0; s < 6000; ++s) {  // two minutes
        feed(east, eastOut);
        feed(west, westOut);
        sim.Step(kStep, nullptr, 0);
        for (int i = 0; i < kCars; ++i) {
            TrafficCarState& c = sim.car(i);
            if (!c.active) continue;
            if (i < kQueue) {
                longestStand = std::max(longestStand, c.waitingFor);
                crossed[i] |= !c.onTurn && c.path == northOut;
            }
            if (i >= kQueue && !c.onTurn && (c.path == eastOut || c.path == westOut) && c.along > 40.0f) {
                sim.Remove(i);
                ++streamCarsThrough;
            }
        }
    }
    for (int q = 0; q < kQueue; ++q)
        EXPECT_TRUE(crossed[q]) << "queued car " << q << " never crossed";
    EXPECT_LT(longestStand, 30.0f);
    // The streams kept flowing meanwhile: the queue took turns, it did not stop the main street for good.
    EXPECT_GT(streamCarsThrough, 40);
}

}  // namespace
}  // namespace dg::test
