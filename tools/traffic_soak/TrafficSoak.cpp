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
#include "scenarios/TrafficScenario.h"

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
    engine->Step(kStep);  // the pool is built when the scene starts
    std::vector<bool> stuck(static_cast<size_t>(traffic.poolSize()), false);
    int stuckCars = 0, stuckNearPlayer = 0, overlaps = 0, below = 0, inside = 0, hits = 0, maxActive = 0,
        queuedOnPlayer = 0;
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
                const float fromPlayer = glm::length(traffic.carObject(i)->transform().position() - player);
                if (sc.queuedBehindObstacle)
                    ++queuedOnPlayer;
                else if (fromPlayer < 60.0f)
                    ++stuckNearPlayer;
                else if (++stuckCars <= 6 && std::getenv("SOAK_VERBOSE"))
                    std::printf(
                        "  stuck: car %d at %.0f s, %s %d at %.1f of %.1f m, speed %.1f, mode %d, granted "
                        "%d, "
                        "%.0f m from the player, holding %d\n",
                        i, static_cast<float>(s) * kStep, sc.onTurn ? "turn" : "lane", sc.path, sc.along,
                        traffic.sim()->PathOf(sc).length(), sc.speed, static_cast<int>(mode), sc.granted,
                        glm::length(traffic.carObject(i)->transform().position() - player), sc.holding);
                if (std::getenv("SOAK_VERBOSE") && stuckCars <= 2 && !sc.onTurn) {
                    const int j = traffic.sim()->network().lane(sc.path).to;
                    std::printf("    junction %d busy %llx prefer %d next turn %d (out lane %d)\n", j,
                                static_cast<unsigned long long>(traffic.sim()->JunctionBusy(j)),
                                traffic.sim()->JunctionPreferred(j), sc.nextTurn,
                                sc.nextTurn >= 0 ? traffic.sim()->network().turn(sc.nextTurn).laneOut : -1);
                    for (int k = 0; k < traffic.poolSize(); ++k) {
                        const TrafficCarState& oc = traffic.sim()->car(k);
                        if (!oc.active) continue;
                        const auto& L = traffic.sim()->network().lane(traffic.sim()->LaneOf(oc));
                        if (L.to == j || (L.from == j && !oc.onTurn && oc.along < 10.0f))
                            std::printf(
                                "      car %d %s %d along %.1f v %.1f granted %d next %d last %d mode %d\n",
                                k, oc.onTurn ? "turn" : "lane", oc.path, oc.along, oc.speed, oc.granted,
                                oc.nextTurn, oc.lastTurn, static_cast<int>(traffic.mode(k)));
                    }
                    std::printf("      player at %.1f %.1f\n", player.x, player.z);
                }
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
    std::printf("traffic soak: %.0f s simulated, player %s drove %.1f km\n", seconds,
                city.player.root->name().c_str(), playerDistance / 1000.0f);
    std::printf("  cars spawned %d, recycled %d, most at once %d\n", traffic.spawnCount(),
                traffic.recycleCount(), maxActive);
    std::printf("  hit by the player or each other: %d\n", hits);
    std::printf(
        "  stuck over 30 s: %d away from the player; near it (within 60 m) %d in a queue behind it and %d "
        "held up around it\n",
        stuckCars, queuedOnPlayer, stuckNearPlayer);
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
