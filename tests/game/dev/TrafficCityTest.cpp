#include <gtest/gtest.h>

#include <cmath>

#include "e2e/screenshots/AllocationProbe.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/traffic/RoadNetwork.h"
#include "engine/traffic/SpawnRules.h"
#include "engine/traffic/TrafficSystem.h"
#include "engine/vehicle/VehicleController.h"
#include "scenarios/TrafficScenario.h"
#include "support/TestEngine.h"

namespace dg::test {
namespace {

constexpr float kStep = 0.02f;

class TrafficCity : public ::testing::Test {
  protected:
    void Build(traffic_scenario::Options o = {}) {
        VehicleController::automaticGear = true;
        city = traffic_scenario::Build(o);
        te.Frames(1, kStep);
    }
    void Seconds(float s) { te.Frames(static_cast<int>(std::lround(s / kStep)), kStep); }
    TrafficSystem& traffic() { return *city.traffic.Get(); }

    TestEngine te;
    traffic_scenario::City city;
};

TEST_F(TrafficCity, RingSpawnsAreNeverInViewNorNearThePlayer) {
    Build({.cars = 30});
    int carsSeenLater = 0;
    for (int k = 0; k < 30; ++k) {
        Seconds(1.0f);
        Camera* cam = Camera::main();
        ASSERT_TRUE(cam);
        const Mat4 vp = cam->viewProjectionMatrix();
        for (int i = 0; i < traffic().poolSize(); ++i)
            if (traffic().mode(i) != TrafficSystem::Mode::Parked &&
                !OutsideView(vp, traffic().carObject(i)->transform().position(), 2.0f))
                ++carsSeenLater;
    }
    ASSERT_GT(traffic().spawnCount(), 30);
    for (const auto& s : traffic().recentSpawns()) {
        EXPECT_FALSE(s.inView) << "spawned in view at " << s.position.x << ", " << s.position.z;
        EXPECT_GE(glm::length(s.position - s.player), 40.0f);
    }
    EXPECT_GE(traffic().activeCars(), 25);
    // Cars do come into view once they have driven there: the view check is not vacuous.
    EXPECT_GT(carsSeenLater, 0);
}

TEST_F(TrafficCity, NearThePlayerCarsAreWheeledBodiesAndFarOnesAreNot) {
    Build({.cars = 30});
    Seconds(20.0f);
    const Vec3 player = city.player.root->transform().position();
    int near = 0, far = 0;
    for (int i = 0; i < traffic().poolSize(); ++i) {
        const auto m = traffic().mode(i);
        if (m == TrafficSystem::Mode::Parked) continue;
        const float d = glm::length(traffic().carObject(i)->transform().position() - player);
        if (d < 30.0f) {
            EXPECT_NE(m, TrafficSystem::Mode::Kinematic) << "car " << i << " at " << d << " m";
            ++near;
        }
        if (d > traffic().physicsRadius + traffic().physicsMargin + 10.0f) {
            EXPECT_EQ(m, TrafficSystem::Mode::Kinematic) << "car " << i << " at " << d << " m";
            ++far;
        }
    }
    EXPECT_GT(far, 5);
}

TEST_F(TrafficCity, HideFreezesAndHidesClearEmptiesAndTheRingRefills) {
    Build({.cars = 20});
    Seconds(10.0f);
    ASSERT_GT(traffic().activeCars(), 10);
    int kinematic = -1;
    for (int i = 0; i < traffic().poolSize() && kinematic < 0; ++i)
        if (traffic().mode(i) == TrafficSystem::Mode::Kinematic && traffic().sim()->car(i).speed > 3.0f)
            kinematic = i;
    ASSERT_GE(kinematic, 0);
    const Vec3 before = traffic().carObject(kinematic)->transform().position();
    traffic().Hide();
    EXPECT_FALSE(traffic().carsParent()->activeInHierarchy());
    Seconds(3.0f);
    EXPECT_EQ(traffic().carObject(kinematic)->transform().position(), before);
    traffic().Show();
    Seconds(1.0f);
    EXPECT_TRUE(traffic().carsParent()->activeInHierarchy());
    EXPECT_NE(traffic().carObject(kinematic)->transform().position(), before);
    traffic().Clear();
    EXPECT_EQ(traffic().activeCars(), 0);
    Seconds(3.0f);
    EXPECT_GT(traffic().activeCars(), 10);
}

// The player's car at 60 km/h into the back of a traffic car standing on a long straight.
TEST_F(TrafficCity, AHitCarIsPushedAndBrakesAndThePlayerIsNotLaunched) {
    traffic_scenario::Options o;
    o.grid = {.columns = 2, .rows = 2, .spacing = 400.0f};
    o.cars = 0;
    Build(o);
    // Take the wheel from the route driver: the player's car is placed by hand.
    for (auto& c : city.player.root->components())
        if (c.get() != city.player.body.Get() && c.get() != city.player.controller.Get())
            c->SetEnabled(false);
    const int lane = traffic_scenario::PlayerRoute(*city.network, city.grid).empty() ? -1 : 0;
    ASSERT_EQ(city.network->lane(lane).from, 0);
    ASSERT_TRUE(traffic().PlaceCar(0, lane, 200.0f, 0.0f));
    traffic().sim()->SetHolding(0, true);
    Seconds(0.5f);
    const Vec3 carStart = traffic().carObject(0)->transform().position();
    Vec3 at, dir;
    city.network->lane(lane).path.Sample(150.0f, at, dir);
    RigidBody* player = city.player.body.Get();
    player->transform().SetPositionAndRotation(at + Vec3(0, proving::kRestHeight, 0),
                                               glm::angleAxis(std::atan2(dir.x, dir.z), Vec3(0, 1, 0)));
    player->SetVelocity(dir * (60.0f / 3.6f));
    city.player.controller->gasInput = 0.0f;
    float maxRise = 0.0f, maxTilt = 0.0f, maxTrafficSpeed = 0.0f, slowestAfterHit = 1e9f;
    Vec3 stoppedAt(0.0f);
    bool wasHit = false;
    for (int s = 0; s < 400; ++s) {
        // Held at 60 km/h until it meets the car; then its driver brakes, as one would.
        if (!wasHit) player->SetVelocity(dir * (60.0f / 3.6f));
        city.player.controller->brakeInput = wasHit ? 1.0f : 0.0f;
        te.Frames(1, kStep);
        maxRise = std::max(maxRise, player->transform().position().y - at.y);
        maxTilt =
            std::max(maxTilt, std::acos(std::clamp(player->transform().up().y, -1.0f, 1.0f)) * kRad2Deg);
        maxTrafficSpeed = std::max(maxTrafficSpeed, glm::length(traffic().carBody(0)->velocity()));
        wasHit |= traffic().mode(0) == TrafficSystem::Mode::Hit;
        if (wasHit && glm::length(traffic().carBody(0)->velocity()) < slowestAfterHit) {
            slowestAfterHit = glm::length(traffic().carBody(0)->velocity());
            stoppedAt = traffic().carObject(0)->transform().position();
        }
    }
    const Vec3 carEnd = stoppedAt;
    const float pushed = glm::dot(carEnd - carStart, dir);
    EXPECT_TRUE(wasHit);
    // Pushed forward a few metres, never faster than the car that hit it; it braked to a stop, then, back
    // on its lane, drove on.
    EXPECT_GT(pushed, 1.0f);
    EXPECT_LT(pushed, 25.0f);
    EXPECT_LT(maxTrafficSpeed, 60.0f / 3.6f + 0.5f);
    EXPECT_LT(slowestAfterHit, 0.3f);
    EXPECT_EQ(traffic().mode(0), TrafficSystem::Mode::Physical);
    EXPECT_LT(std::fabs(glm::dot(carEnd - carStart, Vec3(dir.z, 0, -dir.x))), 3.0f);
    // The player's car stays on the road.
    EXPECT_LT(maxRise, proving::kRestHeight + 0.6f);
    EXPECT_LT(maxTilt, 15.0f);
}

// A minute in the grid city with the player lapping it (the ten-minute run is the soak tool's).
TEST_F(TrafficCity, AMinuteOfTrafficHasNoOverlapsNoCarBelowTheGroundOrInABuilding) {
    Build({.cars = 30});
    int overlaps = 0, below = 0, inside = 0;
    for (int k = 0; k < 600; ++k) {
        Seconds(0.1f);
        for (int i = 0; i < traffic().poolSize(); ++i) {
            if (traffic().mode(i) == TrafficSystem::Mode::Parked) continue;
            const Vec3 p = traffic().carObject(i)->transform().position();
            if (p.y < city.grid.height - 0.5f) ++below;
            if (traffic_scenario::InsideBlock(city, p)) ++inside;
            for (int j = i + 1; j < traffic().poolSize(); ++j)
                if (traffic().mode(j) != TrafficSystem::Mode::Parked &&
                    glm::length(traffic().carObject(j)->transform().position() - p) < 2.0f)
                    ++overlaps;
        }
    }
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(inside, 0);
    EXPECT_GT(traffic().spawnCount(), 30);
}

}  // namespace
}  // namespace dg::test

namespace dg::test {
namespace {

// Once the pool is built and the ring is full, the traffic's steps make no heap allocation: run its per-step
// and per-frame work alone (the physics and the rest of the scene have their own budgets).
TEST_F(TrafficCity, WarmTrafficStepsDoNotAllocate) {
    Build({.cars = 30});
    Seconds(30.0f);
    // Hold the pool as it is: no car recycled or spawned, none switching between wheels and rails.
    traffic().ringMax = traffic().despawnDistance = 1e5f;
    traffic().physicsRadius = 0.0f;
    traffic().SetTargetCars(traffic().activeCars());
    for (int k = 0; k < 100; ++k)
        traffic().FixedUpdate();
    const int spawns = traffic().spawnCount(), recycles = traffic().recycleCount();
    const size_t before = AllocationCount();
    for (int k = 0; k < 500; ++k) {
        traffic().FixedUpdate();
        traffic().Update();
    }
    const size_t allocations = AllocationCount() - before;
    ASSERT_EQ(traffic().spawnCount(), spawns);
    ASSERT_EQ(traffic().recycleCount(), recycles);
    EXPECT_GT(traffic().activeCars(), 20);
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace dg::test
