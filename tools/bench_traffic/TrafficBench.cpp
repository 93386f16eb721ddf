// Cost of one fixed step of the grid city with the player's catalogue car and N traffic cars, reported per
// car: the mix the game runs (wheeled near the player, kinematic far away) and the worst case, every traffic
// car a wheeled body.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/traffic/TrafficSystem.h"
#include "engine/vehicle/VehicleController.h"
#include "game/RegisterGameTypes.h"
#include "scenarios/TrafficScenario.h"

namespace dg {
namespace {

constexpr float kStep = 0.02f;

void Run(benchmark::State& state, bool allWheeled) {
    Log::SetEcho(false);
    RegisterGameTypes();
    VehicleController::automaticGear = true;
    auto engine = std::make_unique<Engine>();
    const int cars = static_cast<int>(state.range(0));
    traffic_scenario::Options o;
    o.grid = {.columns = 6, .rows = 6, .spacing = 100.0f};
    o.cars = cars;
    o.playerPrefab = "CarPrefabs/010_Car";
    auto city = traffic_scenario::Build(o);
    TrafficSystem* traffic = city.traffic.Get();
    if (allWheeled) {
        traffic->physicsRadius = 1e4f;
        traffic->ringMax = 400.0f;
        traffic->despawnDistance = 500.0f;
    }
    engine->RunFrames(1500, kStep);  // 30 s: the ring is full and the cars spread out
    int wheeled = 0;
    for (auto _ : state)
        engine->Step(kStep);
    for (int i = 0; i < traffic->poolSize(); ++i)
        wheeled +=
            traffic->mode(i) == TrafficSystem::Mode::Physical || traffic->mode(i) == TrafficSystem::Mode::Hit;
    state.counters["traffic"] = traffic->activeCars();
    state.counters["wheeled"] = wheeled;
    state.counters["us_per_car"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (traffic->activeCars() + 1),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine.reset();
}

void CityStep(benchmark::State& state) {
    Run(state, false);
}
void CityStepAllWheeled(benchmark::State& state) {
    Run(state, true);
}

BENCHMARK(CityStep)->Arg(10)->Arg(30)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);
BENCHMARK(CityStepAllWheeled)->Arg(10)->Arg(30)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dg
