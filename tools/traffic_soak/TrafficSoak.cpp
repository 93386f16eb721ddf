// A long headless drive through the grid city with traffic on: the player's catalogue car laps the outer
// streets while the traffic lives around it. Prints what went wrong, if anything: cars stuck for more than
// 30 s (other than in a queue behind the player), cars overlapping, cars below the ground or inside a
// building.
//   build/tools/traffic_soak/traffic_soak [SECONDS]   (default 600)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/traffic/TrafficSystem.h"
#include "engine/vehicle/VehicleController.h"
#include "game/RegisterGameTypes.h"
#include "game/testing/TrafficScenario.h"

namespace dg {
namespace {

// Whether two car footprints (centre, heading, half length and width) overlap by more than `slack` metres.
bool Overlap(const Vec3& pa, const Vec3& fa, const Vec3& pb, const Vec3& fb, float hl, float hw,
             float slack) {
    const Vec2 c(pb.x - pa.x, pb.z - pa.z);
    const Vec2 axes[4] = {Vec2(fa.x, fa.z), Vec2(-fa.z, fa.x), Vec2(fb.x, fb.z), Vec2(-fb.z, fb.x)};
    const Vec2 a0(fa.x, fa.z), a1(-fa.z, fa.x), b0(fb.x, fb.z), b1(-fb.z, fb.x);
    for (Vec2 axis : axes) {
        const float l = glm::length(axis);
        if (l < 1e-6f) continue;
        axis /= l;
        const float ra = hl * std::fabs(glm::dot(a0, axis)) + hw * std::fabs(glm::dot(a1, axis));
        const float rb = hl * std::fabs(glm::dot(b0, axis)) + hw * std::fabs(glm::dot(b1, axis));
        if (std::fabs(glm::dot(c, axis)) > ra + rb - slack) return false;
    }
    return true;
}

int Soak(float seconds) {
    Log::SetEcho(false);
    RegisterGameTypes();
    VehicleController::automaticGear = true;
    auto engine = std::make_unique<Engine>();
    traffic_scenario::Options o;
    o.playerPrefab = "CarPrefabs/010_Car";
    o.cars = 30;
    auto city = traffic_scenario::Build(o);
    TrafficSystem& traffic = *city.traffic.Get();
    constexpr float kStep = 0.02f;
    const int steps = static_cast<int>(seconds / kStep);
    std::vector<bool> stuck(static_cast<size_t>(traffic.poolSize()), false);
    int stuckCars = 0, overlaps = 0, below = 0, inside = 0, hits = 0, maxActive = 0, queuedOnPlayer = 0;
    std::vector<TrafficSystem::Mode> lastMode(static_cast<size_t>(traffic.poolSize()),
                                              TrafficSystem::Mode::Parked);
    float playerDistance = 0.0f;
    Vec3 lastPlayer = city.player.root->transform().position();
    for (int s = 0; s < steps; ++s) {
        engine->Step(kStep);
        if (s % 5 != 0) continue;
        const Vec3 player = city.player.root->transform().position();
        playerDistance += glm::length(player - lastPlayer);
        lastPlayer = player;
        maxActive = std::max(maxActive, traffic.activeCars());
        for (int i = 0; i < traffic.poolSize(); ++i) {
            const auto mode = traffic.mode(i);
            if (mode == TrafficSystem::Mode::Hit && lastMode[static_cast<size_t>(i)] != mode) ++hits;
            lastMode[static_cast<size_t>(i)] = mode;
            if (mode == TrafficSystem::Mode::Parked) {
                stuck[static_cast<size_t>(i)] = false;
                continue;
            }
            const TrafficCarState& sc = traffic.sim()->car(i);
            const bool nowStuck = sc.waitingFor > 30.0f && mode != TrafficSystem::Mode::Hit;
            if (nowStuck && !stuck[static_cast<size_t>(i)]) {
                if (sc.queuedBehindObstacle)
                    ++queuedOnPlayer;
                else
                    ++stuckCars;
            }
            stuck[static_cast<size_t>(i)] = nowStuck;
            const Transform& t = traffic.carObject(i)->transform();
            if (t.position().y < city.grid.height - 0.5f) ++below;
            if (traffic_scenario::InsideBlock(city, t.position())) ++inside;
            for (int j = i + 1; j < traffic.poolSize(); ++j) {
                if (traffic.mode(j) == TrafficSystem::Mode::Parked) continue;
                const Transform& u = traffic.carObject(j)->transform();
                if (glm::length(u.position() - t.position()) < 6.0f &&
                    Overlap(t.position(), t.forward(), u.position(), u.forward(), 2.1f, 0.85f, 0.15f))
                    ++overlaps;
            }
        }
    }
    std::printf("traffic soak: %.0f s simulated, player drove %.1f km\n", seconds, playerDistance / 1000.0f);
    std::printf("  cars spawned %d, recycled %d, most at once %d\n", traffic.spawnCount(),
                traffic.recycleCount(), maxActive);
    std::printf("  hit by the player or each other: %d\n", hits);
    std::printf("  stuck over 30 s: %d (and %d queued behind the player)\n", stuckCars, queuedOnPlayer);
    std::printf("  overlapping (samples): %d\n", overlaps);
    std::printf("  below the ground (samples): %d, inside a building (samples): %d\n", below, inside);
    engine.reset();
    return stuckCars == 0 && overlaps == 0 && below == 0 && inside == 0 ? 0 : 1;
}

}  // namespace
}  // namespace dg

int main(int argc, char** argv) {
    const float seconds = argc > 1 ? static_cast<float>(std::atof(argv[1])) : 600.0f;
    return dg::Soak(seconds > 0.0f ? seconds : 600.0f);
}
