#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleAIDriver.h"
#include "engine/vehicle/WaypointCircuit.h"
#include "engine/vehicle/WaypointProgressTracker.h"
#include "game/race/CarEngine.h"
#include "game/race/UiManager.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

// Every touch of a barrier or another car, with the speed at which the car met it (along the contact's
// normal).
class ContactLog : public Component {
  public:
    int wallTouches = 0, carTouches = 0;
    float hardestWall = 0.0f, hardestCar = 0.0f;

    void OnCollisionEnter(const Collision& c) override {
        if (!c.gameObject || c.contactCount == 0) return;
        const float impact = std::max(0.0f, -glm::dot(c.relativeVelocity, c.contacts[0].normal));
        const Transform* parent = c.gameObject->transform().parent();
        if (parent && parent->gameObject().name().starts_with("Barrier")) {
            ++wallTouches;
            hardestWall = std::max(hardestWall, impact);
        } else if (c.gameObject->GetComponentInParent<CarEngine>()) {
            ++carTouches;
            hardestCar = std::max(hardestCar, impact);
        }
    }
};

struct RaceCase {
    const char* name;
    // A driver held to a slow top speed (km/h), so that the others have to pass it; 0: none.
    size_t slowCar;
    float slowTopSpeed;
    // The player's car left standing on the grid, for the field to drive round every lap.
    bool playerStands = false;
};

class RaceDriving : public ::testing::TestWithParam<RaceCase> {};

// A whole five-lap race with the player's car driven by the AI too: every car completes every lap on its own,
// none is ever put back on the circuit or has to back out, none meets a barrier faster than a scrape, and
// the cars do not run into each other, even when they have to pass a slow car or one standing on the track.
TEST_P(RaceDriving, FourAICarsRaceFiveCleanLaps) {
    const RaceCase& rc = GetParam();
    test::TestEngine engine;
    engine.Load("Race");
    GameObject* manager = GameObject::Find("RaceManager");
    ASSERT_NE(manager, nullptr);
    auto* race = manager->GetComponent<UiManager>();
    ASSERT_NE(race, nullptr);
    ASSERT_EQ(race->car.size(), 4u);
    race->totalLaps = 5;
    race->playerAutopilot = !rc.playerStands;
    const size_t first = rc.playerStands ? 1 : 0;
    const int racing = rc.playerStands ? 3 : 4;
    std::array<ContactLog*, 4> logs{};
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_NE(race->car[i].Get(), nullptr);
        logs[i] = race->car[i]->gameObject().AddComponent<ContactLog>();
    }
    if (rc.slowCar > 0)
        if (auto* ai = race->car[rc.slowCar]->GetComponent<VehicleAIDriver>()) ai->topSpeed = rc.slowTopSpeed;
    constexpr float kStep = 1.0f / 50.0f;
    engine.Seconds(11.5f, kStep);
    ASSERT_TRUE(race->running);
    if (rc.playerStands) {
        // Once the race is on (the grid camera flies to this car): put it on the racing line in the middle of
        // the long straight, where the field comes by flat out.
        const auto* ai = race->car[1]->GetComponent<VehicleAIDriver>();
        const WaypointCircuit* circuit =
            race->carControl[0].Get() ? race->carControl[0]->circuit.Get() : nullptr;
        ASSERT_TRUE(ai && circuit);
        const float at = 930.0f;
        const auto p = circuit->GetRoutePoint(at);
        const Vec3 right(p.direction.z, 0.0f, -p.direction.x);
        Vec3 pos = p.position + right * ai->racingLine().OffsetAt(at);
        pos.y = 0.35f;
        race->car[0]->transform().SetPositionAndRotation(pos, glm::quatLookAtLH(p.direction, Vec3(0, 1, 0)));
        race->carControl[0]->_progressDistance = at;
    }
    // The AI keeps to the tarmac: the widest it ever gets from the centre line, metres.
    std::array<float, 4> widest{};
    for (int s = 0; s < 5 * 600 && race->finishedCars < racing; ++s) {
        engine.Frames(10, kStep);
        for (size_t i = 0; i < 4; ++i)
            if (const WaypointProgressTracker* t = race->carControl[i].Get())
                widest[i] = std::max(widest[i], std::fabs(t->LateralOffset()));
    }
    const char* names[4] = {"player (AI)", "driver 1", "driver 2", "driver 3"};
    for (size_t i = 0; i < 4; ++i) {
        std::string laps;
        for (int l = 0; l < race->LapsDone(i); ++l) {
            char buf[16];
            std::snprintf(buf, sizeof buf, " %.2f", race->LapTime(i, l));
            laps += buf;
        }
        const auto* ai = race->car[i]->GetComponent<VehicleAIDriver>();
        std::printf(
            "%-12s laps%s | best %.2f s, finished at %.2f s | widest %.1f m | walls %d (%.2f m/s) | "
            "cars %d (%.2f m/s) | backed out %d\n",
            names[i], laps.c_str(), race->BestLap(i), race->FinishTime(i), widest[i], logs[i]->wallTouches,
            logs[i]->hardestWall, logs[i]->carTouches, logs[i]->hardestCar, ai ? ai->reverseCount : -1);
    }
    EXPECT_EQ(race->finishedCars, racing);
    EXPECT_EQ(race->raceOver, !rc.playerStands);
    EXPECT_EQ(race->recoveries, 0);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_LT(logs[i]->hardestCar, 3.0f);
        if (i < first) continue;
        EXPECT_EQ(race->LapsDone(i), 5);
        EXPECT_LT(logs[i]->hardestWall, 1.5f);
        EXPECT_LT(widest[i], 7.0f) << "off the tarmac";
        const auto* ai = race->car[i]->GetComponent<VehicleAIDriver>();
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(ai->reverseCount, 0);
        // Every lap within a few seconds of the car's best: no lap lost to a spin or a crash.
        for (int l = 1; l < race->LapsDone(i); ++l)
            EXPECT_LT(race->LapTime(i, l), race->BestLap(i) + 4.0f) << "lap " << l + 1;
    }
}

// A driver put nose first against the barrier (as after a spin) backs out and races on by itself, before the
// race's own safety net would put it back on the circuit.
TEST(RaceDrivingStuck, ADriverAgainstTheBarrierBacksOutAndRacesOn) {
    test::TestEngine engine;
    engine.Load("Race");
    GameObject* manager = GameObject::Find("RaceManager");
    ASSERT_NE(manager, nullptr);
    auto* race = manager->GetComponent<UiManager>();
    ASSERT_NE(race, nullptr);
    constexpr float kStep = 1.0f / 50.0f;
    engine.Seconds(11.5f, kStep);
    ASSERT_TRUE(race->running);
    CarEngine* car = race->car[3].Get();
    WaypointProgressTracker* tracker = race->carControl[3].Get();
    auto* ai = car->GetComponent<VehicleAIDriver>();
    ASSERT_TRUE(car && tracker && tracker->circuit && ai);
    // Half a metre off the left barrier in the middle of the long straight, facing it.
    const float at = 930.0f;
    const auto p = tracker->circuit->GetRoutePoint(at);
    const Vec3 right(p.direction.z, 0.0f, -p.direction.x);
    Vec3 pos = p.position - right * 14.5f;
    pos.y = 0.35f;
    car->transform().SetPositionAndRotation(pos, glm::quatLookAtLH(-right, Vec3(0, 1, 0)));
    if (auto* rb = car->GetComponent<RigidBody>()) rb->SetVelocity(Vec3(0.0f));
    tracker->_progressDistance = at;
    engine.Seconds(3.0f, kStep);
    EXPECT_GE(ai->reverseCount, 1);
    engine.Seconds(20.0f, kStep);
    EXPECT_EQ(race->recoveries, 0);
    EXPECT_GT(tracker->_progressDistance, at + 300.0f);
    EXPECT_LT(std::fabs(tracker->LateralOffset()), 7.0f) << "back on the tarmac";
}

INSTANTIATE_TEST_SUITE_P(Grids, RaceDriving,
                         ::testing::Values(RaceCase{"AsGenerated", 0, 0.0f}, RaceCase{"SlowLeader", 1, 95.0f},
                                           RaceCase{"SlowMiddle", 2, 110.0f},
                                           RaceCase{"PlayerStandsOnTheLine", 0, 0.0f, true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace dg
